// The main scene's UI part: the localisation controller, the event recorder, the general notice,
// the control panel with its tabs ("开始": play and level choice; "设置": music, language, frame
// rate, resolution, reduced motion, larger text and the ghost; "商店": the ball skins, filled by the shop
// content), and the music and one-shot sources when the other parts have not made them.
#include <memory>
#include <string>
#include <vector>

#include "analytics/event_recorder.h"
#include "content/scene_parts.h"
#include "content/sounds.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/daily_panel.h"
#include "game/device_choices.h"
#include "game/keys.h"
#include "game/run_screens.h"
#include "game/save_notice.h"
#include "game/scene_names.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "localisation/text_by_key.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_switch.h"
#include "platform/core/world.h"
#include "platform/services/asset_folder.h"
#include "platform/services/text_resource.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_registry.h"
#include "ui/full_screen_label.h"
#include "ui/tab_manager.h"
#include "ui/timed_notice.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
using ui_factory::kTop;
constexpr const char* kProjectPage = "https://towerhop.net/";

// Calls an operation of the controller from a UI control.
template <class F>
void onClick(Button& b, F op) {
    b.onClick.addListener([op] {
        if (auto* g = 主逻辑::m_唯一实例.get()) op(*g);
    });
}

using ui_factory::labelOf;
using ui_factory::localise;

Text& localText(World& w, SceneObject& parent, const std::string& key, Vec2 position, Vec2 size,
                float fontSize) {
    Text& t = ui_factory::text(w, &parent, key + "文本", key, kCentre, position, size, fontSize);
    localise(t, key);
    return t;
}

// The static text resource of the language from the launch's asset folder; without one the texts
// show their keys.
std::shared_ptr<TextResource> staticTexts(World& w, const std::string& language) {
    const auto* assets = w.service<AssetFolder>();
    if (!assets || !assets->found()) {
        const std::string where = assets ? " (looked in " + assets->looked() + ")" : "";
        w.log().error("texts: no asset folder found" + where + "; static texts show their keys");
        return std::make_shared<TextResource>();
    }
    return loadTextResource(assets->file(语言选择::静态文本文件(language)), w.log());
}

void localisation(场景上下文& s) {
    auto& l = s.world.createObject("语言本地化控制").addComponent<语言本地化控制>();
    l.m_当前语言 = 语言选择::当前语言(s.world.store(), 语言选择::进程环境());
    l.m_文本资源 = staticTexts(s.world, l.m_当前语言);
    World* w = &s.world;
    l.m_文本资源来源 = [w](const std::string& language) { return staticTexts(*w, language); };
    s.game.m_当前语言本地化控制 = l;
    s.game.m_当前事件记录管理器 = s.world.createObject("事件记录管理器").addComponent<事件记录管理器>();
}

void sources(场景上下文& s) {
    if (!s.game.m_背景音乐) s.game.m_背景音乐 = s.game.m_背景音乐音源;
    if (!s.game.m_背景音乐) {
        auto& music = s.world.createObject("背景音乐").addComponent<AudioSource>();
        music.clip = sounds::music(0);
        music.loop = true;
        s.game.m_背景音乐 = music;
    }
    if (!s.game.m_音效播放源)
        s.game.m_音效播放源 = s.world.createObject("音效播放源").addComponent<AudioSource>();
    // The sound starts as the player left it at the last launch.
    const bool soundOn = s.world.store().getInt(存档键::静音) != 1;
    s.game.m_背景音乐->enabled = soundOn;
    soundSwitchOf(s.world).set(soundOn);
}

void notice(场景上下文& s) {
    UIElement& panel = ui_factory::panel(s.world, &s.canvas, "通用提示框", "提示", kTop, {0, -560},
                                         {900, 140}, palette::kMenuPanel);
    Text& hint = localText(s.world, panel.object(), "深渊提示", {0, 0}, {860, 120}, 44);
    panel.hide(true);
    // The countdown lives beside the panel: a hidden panel gets no per-frame hook.
    auto& timer = s.world.createObject("通用提示框计时", &s.canvas).addComponent<UIE自动隐藏>();
    timer.m_关联UIE = panel;
    s.game.m_通用提示框 = timer;
    // The same notice says when this launch's progress will not be saved.
    auto& unsaved = timer.object().addComponent<存档提示>();
    unsaved.m_提示框 = timer;
    unsaved.m_提示文本 = hint;
}

// Says, for a few seconds, that no browser opened the project's page, and where it is.
UIE自动隐藏& linkNotice(场景上下文& s) {
    UIElement& panel = ui_factory::panel(s.world, &s.canvas, "网页提示框", "提示", kTop, {0, -560},
                                         {900, 140}, palette::kMenuPanel);
    localText(s.world, panel.object(), "网页未打开", {0, 0}, {860, 120}, 40);
    panel.hide(true);
    auto& timer = s.world.createObject("网页提示框计时", &s.canvas).addComponent<UIE自动隐藏>();
    timer.m_关联UIE = panel;
    return timer;
}

// The menu goes at once when a run starts: the run's hint and HUD come up under it otherwise.
void hideMenuAtOnce(World& w) {
    if (auto* registry = w.service<UIRegistry>())
        registry->forEach([](UIElement& e) {
            if (e.groupName == 界面组::控制面板 && e.isVisible()) e.hide(true);
        });
}

// A padlock drawn on the next-level control while the next level is shut, and the line under the
// level row saying what opens it; the run's panels show and word them.
void levelLock(场景上下文& s, SceneObject& tab, Button& next) {
    World& w = s.world;
    SceneObject& lock = ui_factory::rect(w, &next.object(), "关卡锁", {1, 1}, {-22, -24}, {52, 60});
    ui_factory::image(w, &lock, "关卡锁环", kCentre, {0, 12}, {34, 36}, palette::kGold).sprite =
        std::make_shared<Sprite>("关卡锁环", Sprite::Shape::Ring, palette::kGold);
    ui_factory::image(w, &lock, "关卡锁身", kCentre, {0, -10}, {48, 34}, palette::kGold).sprite =
        std::make_shared<Sprite>("关卡锁身", Sprite::Shape::RoundedRect, palette::kGold);
    Text& line =
        ui_factory::text(w, &tab, "关卡锁提示", "", kCentre, {0, -300}, {900, 64}, 38, palette::kMutedText);
    if (auto* p = s.game.m_局面显示.get()) {
        p->m_关卡锁 = lock;
        p->m_关卡锁提示 = line;
    }
    lock.setActive(false);
    line.object().setActive(false);
}

// The tower of the day, under the play control: its name, the time until the next one and today's
// best.
void dailyControl(World& w, SceneObject& tab) {
    Button& daily = ui_factory::button(w, &tab, 场景物体::每日塔楼按钮, "每日塔楼", kCentre, {0, 85},
                                       {640, 180}, palette::kSky);
    Text& name = labelOf(daily);
    localise(name, "每日塔楼");
    name.color = palette::kInk;
    name.fontSize = 50;
    name.object().getComponent<RectTransform>()->anchoredPosition = {0, 45};
    name.object().getComponent<RectTransform>()->size = {600, 84};
    auto& shown = daily.object().addComponent<每日塔楼显示>();
    shown.m_倒计时文本 = ui_factory::text(w, &daily.object(), "每日倒计时", "", kCentre, {0, -12}, {600, 50},
                                          32, palette::kInk);
    shown.m_最佳文本 =
        ui_factory::text(w, &daily.object(), "今日最佳", "", kCentre, {0, -58}, {600, 50}, 32, palette::kInk);
    onClick(daily, [](主逻辑& g) {
        g.开始每日塔楼();
        hideMenuAtOnce(g.world());
    });
}

void playTab(场景上下文& s, SceneObject& tab) {
    World& w = s.world;
    Button& play = ui_factory::button(w, &tab, 场景物体::开始游戏按钮, "开始游戏", kCentre, {0, 265},
                                      {640, 160}, palette::kGold);
    localise(labelOf(play), "开始游戏");
    onClick(play, [](主逻辑& g) {
        g.离开每日塔楼();
        g.重新游戏();
        hideMenuAtOnce(g.world());
    });
    dailyControl(w, tab);

    localText(w, tab, "选择关卡", {0, -60}, {600, 80}, 48);
    Text& level =
        ui_factory::text(w, &tab, "关卡文本选关", "1", kCentre, {0, -180}, {200, 120}, 80, palette::kGold);
    if (!s.game.m_关卡文本选关) s.game.m_关卡文本选关 = level;
    onClick(
        ui_factory::button(w, &tab, "上一关按钮", "<", kCentre, {-240, -180}, {140, 140}, palette::kButton),
        [](主逻辑& g) { g.上一关(); });
    Button& next =
        ui_factory::button(w, &tab, "下一关按钮", ">", kCentre, {240, -180}, {140, 140}, palette::kButton);
    onClick(next, [](主逻辑& g) { g.下一关(); });
    levelLock(s, tab, next);
}

// A row of choices of which one is current: the chosen one is drawn gold with dark words, so the
// player sees which frame rate or resolution is on.
void markChosen(const std::vector<Ref<Button>>& row, const Button& chosen) {
    for (const auto& b : row) {
        if (!b) continue;
        const bool on = b.get() == &chosen;
        b->object().getComponent<Image>()->color = on ? palette::kGold : palette::kButton;
        labelOf(*b).color = on ? palette::kInk : palette::kWhite;
    }
}

// The settings rows, top to bottom on the page (reference units from its centre), one pitch apart;
// a control is a little lower than the pitch, so each row stands clear of the next. The row of the
// colour button, which the atmosphere adds, sits between the ghost's row and the link row.
constexpr float kRowPitch = 85;
constexpr float kRowHeight = 76;
constexpr float kTopRow = 332;  // just under the tabs, which reach down over the page's top edge
constexpr float row(int i) {
    return kTopRow - kRowPitch * float(i);
}
constexpr float kSoundRow = row(0);
constexpr float kLanguageRow = row(1);
constexpr float kFrameRateRow = row(2);
constexpr float kResolutionRow = row(3);
constexpr float kReducedMotionRow = row(4);
constexpr float kLargerTextRow = row(5);
constexpr float kGhostRow = row(6);
constexpr float kLinkRow = row(8);  // row 7 is the colour button's
// A row's word on the left, wide enough for the longest at larger text, and its controls on the
// right: two choices side by side, or one switch over both.
constexpr Vec2 kRowLabelPlace{-230, 0}, kRowLabelSize{440, kRowHeight};
constexpr float kChoiceX = 115, kChoicePitch = 210;
constexpr Vec2 kChoiceSize{200, kRowHeight};
constexpr Vec2 kSwitchPlace{220, 0}, kSwitchSize{200, kRowHeight};
constexpr float kControlWords = 44;  // the rows' controls are lower than the factory sizes words for

// A row's control, its words the size of the other rows'.
template <class Control>
Control& rowControl(Control& c) {
    labelOf(c).fontSize = kControlWords;
    return c;
}

void rowLabel(World& w, SceneObject& tab, const std::string& key, float y) {
    localText(w, tab, key, kRowLabelPlace + Vec2(0, y), kRowLabelSize, 48);
}

template <class Op>
void choiceRow(World& w, SceneObject& tab, const char* name, const std::vector<int>& values, const char* unit,
               float y, int current, Op op) {
    auto row = std::make_shared<std::vector<Ref<Button>>>();
    for (int i = 0; const int v : values) {
        Button& b = rowControl(ui_factory::button(w, &tab, name + std::to_string(v), std::to_string(v) + unit,
                                                  kCentre, {kChoiceX + kChoicePitch * float(i++), y},
                                                  kChoiceSize, palette::kButton));
        row->emplace_back(&b);
        Ref<Button> self(&b);
        b.onClick.addListener([row, self, v, op] {
            if (auto* g = 主逻辑::m_唯一实例.get()) op(*g, v);
            if (self) markChosen(*row, *self);
        });
        if (v == current) markChosen(*row, b);
    }
}

// A row of one switch: its word on the left and a toggle on the right that reads 开 or 关 as it
// stands; turning it tells the controller through op.
template <class Op>
void switchRow(World& w, SceneObject& tab, const std::string& key, const char* name, float y, bool on,
               Op op) {
    rowLabel(w, tab, key, y);
    Toggle& t = rowControl(ui_factory::toggle(w, &tab, name, "开", kCentre, kSwitchPlace + Vec2(0, y),
                                              kSwitchSize, palette::kButton));
    localise(labelOf(t), on ? "开" : "关");
    t.setIsOnWithoutNotify(on);
    Ref<Text> label(&labelOf(t));
    t.onValueChanged.addListener([label, op](bool now) {
        if (auto* g = 主逻辑::m_唯一实例.get()) op(*g, now);
        if (label) ui_factory::relabel(*label, now ? "开" : "关");
    });
}

// The language control: one toggle per language, the one on screen on; choosing the other stores
// the choice and relabels the screen in it.
void languageRow(场景上下文& s, SceneObject& tab, float y) {
    World& w = s.world;
    rowLabel(w, tab, "语言", y);
    const 语言本地化控制& shown = *s.game.m_当前语言本地化控制;
    auto row = std::make_shared<std::vector<std::pair<Ref<Toggle>, const char*>>>();
    for (int i = 0; const char* language : {语言选择::k中文, 语言选择::k英文}) {
        Toggle& t = rowControl(ui_factory::toggle(w, &tab, std::string("语言") + language, language, kCentre,
                                                  {kChoiceX + kChoicePitch * float(i++), y}, kChoiceSize,
                                                  palette::kButton));
        localise(labelOf(t), language);
        t.setIsOnWithoutNotify(shown.m_当前语言 == language);
        row->emplace_back(&t, language);
        t.onValueChanged.addListener([row, language](bool) {
            auto* g = 主逻辑::m_唯一实例.get();
            auto* l = g ? g->m_当前语言本地化控制.get() : nullptr;
            if (!l) return;
            l->切换语言(language);
            for (const auto& [toggle, its] : *row)
                if (toggle) toggle->setIsOnWithoutNotify(l->m_当前语言 == its);
        });
    }
}

// Reduced motion, larger text and the best run's ghost, each as the player left it.
void comfortRows(World& w, SceneObject& tab) {
    const SettingsStore& stored = w.store();
    switchRow(w, tab, "减少动效", "减少动效开关", kReducedMotionRow, stored.getInt(存档键::减少动效) == 1,
              [](主逻辑& g, bool on) { g.设置减少动效(on); });
    switchRow(w, tab, "大字", "大字开关", kLargerTextRow, stored.getInt(存档键::大字) == 1,
              [](主逻辑& g, bool on) { g.设置大字(on); });
    // The ghost reads its key when a run starts; the row only keeps the player's word.
    switchRow(w, tab, "最佳幽灵", "幽灵开关", kGhostRow, stored.getInt(存档键::幽灵关闭) != 1,
              [](主逻辑& g, bool on) { g.store().setInt(存档键::幽灵关闭, on ? 0 : 1); });
}

void settingsTab(场景上下文& s, SceneObject& tab) {
    World& w = s.world;
    switchRow(w, tab, "背景音乐", "背景音乐开关", kSoundRow, s.game.m_背景音乐->enabled,
              [](主逻辑& g, bool on) { g.设置声音(on); });
    languageRow(s, tab, kLanguageRow);

    rowLabel(w, tab, "帧率", kFrameRateRow);
    // The rows open on the player's stored choice, the one start-up restores.
    const std::vector<int> rates(设备选项::帧率.begin(), 设备选项::帧率.end());
    const std::vector<int> widths(设备选项::宽分辨率.begin(), 设备选项::宽分辨率.end());
    choiceRow(w, tab, "帧率", rates, "", kFrameRateRow, 设备选项::已存帧率(w.store()),
              [](主逻辑& g, int fps) { g.设置FPS(fps); });
    rowLabel(w, tab, "分辨率", kResolutionRow);
    choiceRow(w, tab, "分辨率", widths, "P", kResolutionRow, 设备选项::已存宽分辨率(w.store()),
              [](主逻辑& g, int width) { g.选择分辨率(width); });
    // The controller writes the chosen resolution here; the row above already marks it, so the
    // text is kept for the controller but not shown twice.
    Text& current = ui_factory::text(w, &tab, "当前分辨率文本", "1080P", kCentre, {-200, kResolutionRow - 70},
                                     {360, 50}, 30, palette::kWhite);
    current.object().setActive(false);
    if (!s.game.m_当前分辨率文本) s.game.m_当前分辨率文本 = current;
    comfortRows(w, tab);
    // The project's page, opened in the browser.
    Button& link = rowControl(ui_factory::button(w, &tab, "项目主页按钮", "项目主页", kCentre,
                                                 {-200, kLinkRow}, {380, kRowHeight}, palette::kButton));
    localise(labelOf(link), "项目主页");
    Ref<UIE自动隐藏> unopened(&linkNotice(s));
    onClick(link, [unopened](主逻辑& g) {
        if (!g.跳转到网页(kProjectPage) && unopened) unopened->显示(UIE自动隐藏::k显示秒数);
    });
    // A desktop player starts in a window; this (or F11) makes it borderless full-screen and back.
    Button& full = rowControl(ui_factory::button(w, &tab, "全屏按钮", "全屏", kCentre, {200, kLinkRow},
                                                 {380, kRowHeight}, palette::kButton));
    localise(labelOf(full), "全屏");
    full.object().addComponent<全屏按钮显示>().m_文字 = *labelOf(full).object().getComponent<多语言扩展>();
    onClick(full, [](主逻辑& g) { g.screen().setWindowFullScreen(!g.screen().windowFullScreen()); });
}

// The shop's page: its rows are built by the shop content (content/shop_content.cpp).
void shopTab(场景上下文&, SceneObject&) {}

// Tab toggles behave as one group: turning one on turns the others off, and the page going away is
// gone at once, so that two pages never show over each other while the new one fades in.
void exclusive(const 分组切换管理器& tabs) {
    const auto& toggles = tabs.m_切换按钮列表;
    const auto& pages = tabs.m_切换UIE列表;
    for (const auto& t : toggles) {
        t->onValueChanged.addListener([t, toggles, pages](bool on) {
            if (!on) return;
            for (size_t i = 0; i < toggles.size(); ++i) {
                if (toggles[i] == t || !toggles[i]) continue;
                toggles[i]->setIsOn(false);
                if (i < pages.size() && pages[i] && pages[i]->isVisible() && !pages[i]->isShown())
                    pages[i]->hide(true);
            }
        });
    }
}

void controlPanel(场景上下文& s) {
    World& w = s.world;
    // Clear of the energy dial at the bottom edge, which shows under the menu between runs.
    UIElement& fixed = ui_factory::panel(w, &s.canvas, 界面组::控制面板, 界面组::控制面板, kCentre, {0, -250},
                                         {1000, 900}, palette::kMenuPanel);
    // The game's name over the menu for as long as the menu shows: between the gift row and the last
    // run's score, which stays on screen under the level bar.
    localText(w, fixed.object(), "游戏名", {0, 735}, {900, 115}, 88).color = palette::kGold;
    SceneObject& root = w.createObject("控制面板切换管理", &fixed.object());
    auto& tabs = root.addComponent<分组切换管理器>();
    tabs.m_固定UIE列表.emplace_back(&fixed);

    struct Page {
        const char* name;                          // the tab's word and its page's name
        const char* tab;                           // the tab control's object name
        void (*build)(场景上下文&, SceneObject&);  // fills the page
    };
    const std::vector<Page> pages{{"开始", 场景物体::开始标签, playTab},
                                  {"设置", 场景物体::设置标签, settingsTab},
                                  {"商店", 场景物体::商店标签, shopTab}};
    const float pitch = 960.0f / float(pages.size());  // tabs share the panel's width
    for (int i = 0; const auto& [name, tab, build] : pages) {
        Toggle& t = ui_factory::toggle(w, &fixed.object(), tab, name, kTop,
                                       {pitch * (float(i++) + 0.5f) - 480.0f, -70}, {pitch - 40.0f, 110},
                                       palette::kButton);
        localise(labelOf(t), name);
        t.clickTurnsOff = false;  // the tab that is on stays on: one page always shows
        UIElement& page = ui_factory::panel(w, &fixed.object(), std::string(name) + "面板", 界面组::控制面板,
                                            kCentre, {0, -50}, {960, 780}, palette::kClear);
        build(s, page.object());
        page.hide(true);
        tabs.m_切换按钮列表.emplace_back(&t);
        tabs.m_切换UIE列表.emplace_back(&page);
    }
    exclusive(tabs);
    s.game.m_控制面板切换管理 = tabs;
    if (!s.game.m_控制面板) s.game.m_控制面板 = fixed;
}
}  // namespace

void buildUiContent(场景上下文& s) {
    localisation(s);
    sources(s);
    notice(s);
    controlPanel(s);
}
