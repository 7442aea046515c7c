// The menu's tabs as a player sees them once a tab has opened: no control or text of a tab covers
// another one (a button half under another cannot be read or pressed) and no text spills out of its
// own rect, at 540 x 960, 720 x 1280 and 1080 x 1920, in Chinese and in English, with the texts at
// their own size and with the player's larger text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/keys.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/ui/image.h"
#include "platform/ui/imgui/text_measure.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_scale.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_registry.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"
#include "ui/timed_notice.h"

namespace {
bool inside(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// What a player reads or presses on its own: a control, or a text that is no control's label.
bool standsAlone(SceneObject* o) {
    if (o->getComponent<Button>() || o->getComponent<Toggle>()) return true;
    return o->getComponent<Text>() && UiLayout::controlOf(o) == nullptr;
}

bool overlap(const UiRect& a, const UiRect& b) {
    constexpr float kTouch = 0.5f;  // rects that only share an edge do not cover each other
    return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
           b.min.y + kTouch < a.max.y;
}

constexpr Vec2 kScreens[]{{540, 960}, {720, 1280}, {1080, 1920}};

std::string at(Vec2 screen) {
    return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
}

// A language and a text size, as the player chose them at an earlier launch.
struct Choice {
    const char* language;
    bool largerText;
};

void PrintTo(const Choice& c, std::ostream* os) {
    *os << c.language << (c.largerText ? ", larger text" : "");
}

std::string nameOf(const testing::TestParamInfo<Choice>& info) {
    return std::string(info.param.language == std::string(语言选择::k中文) ? "Chinese" : "English") +
           (info.param.largerText ? "LargerText" : "");
}

class MenuLayout : public MainSceneFixture, public testing::WithParamInterface<Choice> {
protected:
    MenuLayout() {
        store().setString(语言选择::k存档键, GetParam().language);
        store().setInt(存档键::大字, GetParam().largerText ? 1 : 0);
        loadMainScene();
    }

    // Pixels a text is drawn at on this placing: its size, scaled with its rect and the text scale.
    float pixelsOf(const UiPlaced& p) {
        const float scale = (p.rect.max.x - p.rect.min.x) / p.object->getComponent<RectTransform>()->size.x;
        return p.object->getComponent<Text>()->fontSize * scale * TextScale::factorOf(*world);
    }

    // The texts under root that, drawn as the painter draws them (wrapped at their rect's width),
    // reach out of their rect: over whatever stands beside them.
    std::vector<std::string> spilledTexts(Vec2 screen, SceneObject& root) {
        TextMeasure measure;
        std::vector<std::string> found;
        if (!measure.haveFont()) return found;
        for (const UiPlaced& p : UiLayout::visible(*world, screen)) {
            const auto* t = p.object->getComponent<Text>();
            if (!t || t->text.empty() || !inside(p.object, &root)) continue;
            const Vec2 room = p.rect.max - p.rect.min;
            const Vec2 drawn = measure.size(t->text, pixelsOf(p), room.x);
            if (drawn.x > room.x + 1.0f || drawn.y > room.y + 1.0f)
                found.push_back(p.object->name() + " \"" + t->text + "\"");
        }
        return found;
    }

    // Every pair of stand-alone things under root that cover each other on this screen.
    std::vector<std::string> overlapsAt(Vec2 screen, SceneObject& root) {
        std::vector<UiPlaced> parts;
        for (const UiPlaced& p : UiLayout::visible(*world, screen))
            if (inside(p.object, &root) && standsAlone(p.object)) parts.push_back(p);
        std::vector<std::string> found;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                SceneObject* a = parts[i].object;
                SceneObject* b = parts[j].object;
                if (inside(a, b) || inside(b, a)) continue;
                if (overlap(parts[i].rect, parts[j].rect)) found.push_back(a->name() + " / " + b->name());
            }
        return found;
    }

    // The labels of root's controls that do not fit their control on one line.
    std::vector<std::string> wrappedLabels(Vec2 screen, SceneObject& root) {
        TextMeasure measure;
        std::vector<std::string> found;
        if (!measure.haveFont()) return found;
        for (const UiPlaced& p : UiLayout::visible(*world, screen)) {
            const auto* t = p.object->getComponent<Text>();
            SceneObject* control = UiLayout::controlOf(p.object);
            if (!t || !inside(p.object, &root) || !control || control == p.object) continue;
            const float room = p.rect.max.x - p.rect.min.x;
            if (measure.size(t->text, pixelsOf(p), 1e9f).x > room * 0.95f)
                found.push_back(control->name() + " \"" + t->text + "\"");
        }
        return found;
    }
};
}  // namespace

TEST_P(MenuLayout, NothingOnATabCoversAnythingElse) {
    auto& tabs = *g->m_控制面板切换管理;
    for (int tab = 0; tab < int(tabs.m_切换UIE列表.size()); ++tab) {
        tabs.切换到指定面板(tab);
        step(30);  // the page before it has gone and this one has popped up
        const std::string page = tabs.m_切换UIE列表[size_t(tab)]->elementName;
        for (const Vec2 screen : kScreens) {
            for (const std::string& pair : overlapsAt(screen, g->m_控制面板->object()))
                ADD_FAILURE() << page << " at " << at(screen) << ": " << pair << " overlap";
            for (const std::string& label : wrappedLabels(screen, g->m_控制面板->object()))
                ADD_FAILURE() << page << " at " << at(screen) << ": " << label << " does not fit one line";
            for (const std::string& text : spilledTexts(screen, g->m_控制面板->object()))
                ADD_FAILURE() << page << " at " << at(screen) << ": " << text << " spills out of its rect";
        }
    }
}

// Every panel a player opens, each over what it opens from (a run with the beginner hint up, the
// menu): its own parts stand apart and its labels fit; nothing of another panel or of the run (HUD
// score, hint) is drawn over it, and a see-through panel has nothing standing under it either.
TEST_P(MenuLayout, NothingOfAnotherPanelIsDrawnOverAPanel) {
    struct Case {
        const char* panel;
        std::function<void()> reach;  // from where the case before left the scene
        bool opaque;                  // the panel hides what it opens over
    };
    const auto hintUp = [&] { g->m_提示文本->setActive(true); };  // a beginner's first run
    const std::vector<Case> cases{
        {"成就面板", [&] { named<Button>("成就按钮").click(); }, true},
        {"暂停界面",
         [&] {
             named<Button>("成就关闭").click();
             g->重新游戏();
             step(10);
             hintUp();
             named<Button>("暂停按钮").click();
         },
         false},
        {"失败界面",
         [&] {
             named<Button>("暂停继续按钮").click();
             step(10);
             hintUp();
             g->失败表现();
         },
         true},
        {"广告播放界面", [&] { named<Button>("看广告按钮").click(); }, true},
        {"过关界面",
         [&] {
             named<Button>("关闭广告按钮").click();
             named<Button>("重新开始按钮").click();
             step(10);
             hintUp();
             g->过关表现();
         },
         true},
    };
    step(300);  // the start-up title has faded
    for (const auto& c : cases) {
        c.reach();
        step(60);
        SceneObject* found = world->find(c.panel);
        ASSERT_NE(found, nullptr) << c.panel;
        SceneObject& panel = *found;
        ASSERT_TRUE(panel.getComponent<UIElement>()->isShown()) << c.panel;
        const float alpha = panel.getComponent<Image>()->color.a;
        if (c.opaque) {
            EXPECT_GE(alpha, 1.0f) << c.panel << ": what it opens over would show through";
        }
        for (const Vec2 screen : kScreens) {
            const std::string where = std::string(c.panel) + " at " + at(screen) + ": ";
            for (const std::string& pair : overlapsAt(screen, panel))
                ADD_FAILURE() << where << pair << " overlap";
            for (const std::string& label : wrappedLabels(screen, panel))
                ADD_FAILURE() << where << label << " does not fit one line";
            for (const std::string& text : spilledTexts(screen, panel))
                ADD_FAILURE() << where << text << " spills out of its rect";
            const auto placed = UiLayout::visible(*world, screen);
            const UiPlaced* box = UiLayout::find(placed, c.panel);
            ASSERT_NE(box, nullptr) << where;
            bool after = false;
            for (const UiPlaced& p : placed) {
                after = after || p.object == &panel;
                if (inside(p.object, &panel) || inside(&panel, p.object) || !overlap(p.rect, box->rect))
                    continue;
                if (const auto* t = p.object->getComponent<Text>(); t && t->text.empty())
                    continue;                                     // draws nothing
                if (p.object->name() == "FPS显示文本") continue;  // a slow screen's readout reads over all
                if (after)
                    ADD_FAILURE() << where << p.object->name() << " is drawn over it";
                else if (alpha < 1.0f && standsAlone(p.object))
                    ADD_FAILURE() << where << p.object->name() << " shows through it";
            }
        }
    }
}

// The run's words sit on opaque plates of their own, so they read over white plates and dark
// ones, in every light and theme, and the snow passes behind them; none reaches out of its rect.
TEST_P(MenuLayout, TheRunsWordsStandOnOpaqueBackings) {
    g->重新游戏();
    step();
    EXPECT_FALSE(world->find("破碎速度")) << "an empty plate waits where the crumble pace will show";
    step(int(17.0f / kFrameTime));  // the crumble pace is written on the first pass
    const auto placed = UiLayout::visible(*world, {1080, 1920});
    for (const char* name :
         {"当前得分文本2", "破碎速度", "最高得分框", "金币文本", "红心文本", "当前得分文本"}) {
        const UiPlaced* text = UiLayout::find(placed, name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(text->object->getComponent<Text>()->text.empty()) << name;
        bool backed = false;
        for (const UiPlaced& p : placed) {
            const auto* image = p.object->getComponent<Image>();
            const bool under = p.rect.min.x <= text->rect.min.x && p.rect.min.y <= text->rect.min.y &&
                               p.rect.max.x >= text->rect.max.x && p.rect.max.y >= text->rect.max.y;
            if (image && image->color.a >= 1.0f && under) backed = true;
            if (p.object == text->object) break;  // what is drawn after it is no backing
        }
        EXPECT_TRUE(backed) << name << " has no opaque backing under all of it";
    }
    // With the notices that come up over a run (the hazard's and the unopened page's), no word of
    // the run's screen reaches out of its rect.
    g->m_通用提示框->显示(UIE自动隐藏::k显示秒数);
    named<UIE自动隐藏>("网页提示框计时").显示(UIE自动隐藏::k显示秒数);
    step(30);
    SceneObject* canvas = &g->m_当前得分文本2->object();
    while (canvas->parent()) canvas = canvas->parent();
    for (const Vec2 screen : kScreens)
        for (const std::string& text : spilledTexts(screen, *canvas))
            ADD_FAILURE() << "the run at " << at(screen) << ": " << text << " spills out of its rect";
}

// The game's name stays over the menu in either language, long after the start-up title faded, and
// clear of everything else there, the last run's score among them.
TEST_P(MenuLayout, TheMenuShowsTheGameTitle) {
    g->重新游戏();
    step(10);
    g->失败表现();
    step(30);
    named<Button>("返回菜单按钮").click();
    step(500);
    const std::string name = g->m_当前语言本地化控制->m_当前语言配置["游戏名"];
    ASSERT_FALSE(name.empty());
    for (const Vec2 screen : kScreens) {
        const auto placed = UiLayout::visible(*world, screen);
        const auto title = std::find_if(placed.begin(), placed.end(), [&](const UiPlaced& p) {
            const auto* t = p.object->getComponent<Text>();
            return t && t->text == name && t->color.a > 0.5f;
        });
        ASSERT_NE(title, placed.end()) << "no \"" << name << "\" on the menu at " << at(screen);
        for (const UiPlaced& p : placed)
            if (p.object != title->object && !inside(title->object, p.object) && overlap(p.rect, title->rect))
                ADD_FAILURE() << "the title covers " << p.object->name() << " at " << at(screen);
    }
}

// A page that goes away is gone before the next one can be read: switching tabs, and starting a
// run from the menu (whose hint and HUD come up where the menu was).
TEST_P(MenuLayout, ThePageGoingAwayIsGoneWhileTheNextFadesIn) {
    struct Case {
        const char* press;
        std::vector<const char*> gone;
    };
    const std::vector<Case> cases{
        {"设置标签", {"开始面板"}},
        {"商店标签", {"设置面板"}},
        {"开始标签", {"商店面板"}},
        {"开始游戏按钮", {"开始面板", "控制面板"}},
    };
    for (const auto& c : cases) {
        SceneObject* control = world->find(c.press);
        ASSERT_NE(control, nullptr) << c.press;
        if (auto* b = control->getComponent<Button>()) b->click();
        if (auto* t = control->getComponent<Toggle>()) t->click();
        step(2);  // the new page is still fading in
        world->service<UIRegistry>()->forEach([&](UIElement& e) {
            for (const char* page : c.gone)
                EXPECT_FALSE(e.elementName == page && e.isVisible())
                    << c.press << ": " << page << " still shows";
        });
        step(30);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothTextSizes, MenuLayout,
                         testing::Values(Choice{语言选择::k中文, false}, Choice{语言选择::k英文, false},
                                         Choice{语言选择::k中文, true}, Choice{语言选择::k英文, true}),
                         nameOf);
