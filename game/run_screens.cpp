#include "game/run_screens.h"

#include <cmath>
#include <string>

#include "game/controller.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "localisation/localisation_control.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_focus.h"
#include "rewards/advert_screen.h"
#include "tower/difficulty.h"
#include "ui/element_groups.h"
#include "ui/tab_manager.h"

namespace {
// The gold control each screen leads with, which Enter presses: the win panel's next level, the
// failure panel's restart, the menu's first page's play control. Only a shown one is found.
constexpr const char* kLeadingControls[] = {场景物体::过关下一关按钮, 场景物体::重新开始按钮,
                                            场景物体::开始游戏按钮};

bool 破了纪录(const 主逻辑& g) {
    return g.m_本次最高得分 > 0 && g.m_本次最高得分 > g.m_开局最高得分;
}

// The controller the steps act on; a panel control used outside a loaded main scene says so once
// a call and does nothing.
主逻辑* 控制器(const Component& who) {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g)
        who.log().error("panels: " + who.object().name() + " has no game controller; the step does nothing");
    return g;
}

// A run is being played: the arrows jump and turn, and no panel takes the keys.
bool 对局进行中(const 主逻辑& g) {
    return !g.暂停 && g.m_当前难度配置;
}

bool 菜单中(const 主逻辑& g) {
    return g.m_控制面板 && g.m_控制面板->isVisible();
}

void 显隐(const Ref<SceneObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

template <class T>
void 显隐(const Ref<T>& c, bool on) {
    if (c) 显隐(Ref<SceneObject>(&c->object()), on);
}

bool 关闭成就面板(World& w) {
    bool closed = false;
    for (const auto& e : UIE分组::根据UIE分组名获取UIE(w, 界面组::成就面板))
        if (e && e->isShown()) {
            e->hide(false);
            closed = true;
        }
    return closed;
}
}  // namespace

void 局面显示::onStart() {
    刷新关卡锁();
    接管按键();
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (auto* l = g ? g->m_当前语言本地化控制.get() : nullptr) {
        const Ref<局面显示> self(this);
        l->m_语言已切换.addListener(object(), [self] {
            if (self) self->刷新关卡锁();
        });
    }
}

void 局面显示::onUpdate() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    跟随局面(*g);
    if (菜单中(*g)) 菜单能量(*g);
    if (input().backPressed()) 返回键();
}

// Confirm and Start act in the input phase, where a click on a control does: a run they start
// then builds its tower at the point of the frame a tap on the play control builds it.
void 局面显示::接管按键() {
    const Ref<局面显示> self(this);
    input().setButtonRouter([self](Input& in) {
        if (!self || !self->isActive()) return;
        if (self->移动焦点(in)) return;
        if (in.buttonPressed(InputButton::Confirm))
            self->确认键();
        else if (in.buttonPressed(InputButton::Pause))
            self->暂停键();
    });
}

// The arrows move the focus between the controls of the panels shown; the first press lands it on
// the control Enter would press. In a run being played they are the run's.
bool 局面显示::移动焦点(const Input& in) {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g || 对局进行中(*g)) return false;
    int step = 0;
    if (in.buttonPressed(InputButton::NavDown) || in.buttonPressed(InputButton::NavRight)) step = 1;
    if (in.buttonPressed(InputButton::NavUp) || in.buttonPressed(InputButton::NavLeft)) step = -1;
    if (step == 0) return false;
    UiFocus::of(world()).move(world(), step, 首要控件());
    return true;
}

void 局面显示::跟随局面(主逻辑& g) {
    const bool running = 对局进行中(g);
    const bool menu = 菜单中(g);
    显隐(m_暂停按钮, running);
    显隐(m_新纪录徽章, running && 破了纪录(g));
    // The run's score and crumble pace belong to the run: the menu shows its own figures.
    显隐(g.m_当前得分文本2, !menu);
    显隐(g.m_当前破碎速度,
         !menu && g.m_当前破碎速度 && !g.m_当前破碎速度->text.empty());  // its plate waits for it
    if (g.m_提示文本 && g.m_提示文本->activeSelf() && (menu || g.m_本次最高得分 >= kHintLayers))
        g.m_提示文本->setActive(false);
}

// Between runs the dial shows what a run starts with: the cap of the skin the ball wears.
void 局面显示::菜单能量(主逻辑& g) {
    const float cap = g.m_能量上限 * g.m_能量上限倍增;
    if (g.m_能量环) g.m_能量环->fillAmount = cap / 10.0f;
    if (g.m_当前得分文本) g.m_当前得分文本->text = std::to_string(int(std::lround(cap)));
}

void 局面显示::暂停本局() {
    主逻辑* c = 控制器(*this);
    if (!c) return;
    主逻辑& g = *c;
    if (g.暂停 || !g.m_当前难度配置) return;
    g.暂停面板暂停();
    if (m_暂停界面) m_暂停界面->show(false);
}

void 局面显示::继续本局() {
    主逻辑* g = 控制器(*this);
    if (!g) return;
    if (m_暂停界面) m_暂停界面->hide(true);
    g->暂停面板继续();
}

void 局面显示::回到菜单() {
    主逻辑* c = 控制器(*this);
    if (!c) return;
    主逻辑& g = *c;
    g.离开每日塔楼();
    if (m_暂停界面 && m_暂停界面->isShown()) {
        m_暂停界面->hide(true);
        g.暂停面板回菜单();  // the run stood still behind the panel; the menu's routines run again
    }
    if (g.m_广告界面) g.m_广告界面->setActive(true);
    if (g.m_提示文本) g.m_提示文本->setActive(false);  // the run's hint would show through the menu
    if (g.m_控制面板切换管理) g.m_控制面板切换管理->显隐(true);
    刷新关卡锁();
}

void 局面显示::显示本局成绩() {
    主逻辑* c = 控制器(*this);
    if (!c) return;
    主逻辑& g = *c;
    if (m_本局成绩)
        m_本局成绩->text = g.动态文本("本次得分") + std::to_string(g.m_本次最高得分) + "    ★ " +
                           std::to_string(g.m_最高得分);
    if (m_新纪录文本 && g.m_当前语言本地化控制)
        m_新纪录文本->text = 破了纪录(g) ? g.m_当前语言本地化控制->m_当前语言配置["新纪录"] : "";
}

void 局面显示::刷新关卡锁() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    const bool locked =
        g->m_当前关卡 < kHighestLevel && g->m_当前关卡 >= store().getInt(存档键::最高通关关卡);
    显隐(m_关卡锁, locked);
    if (!m_关卡锁提示) return;
    显隐(m_关卡锁提示, locked);
    if (locked && g->m_当前语言本地化控制)
        m_关卡锁提示->text = g->m_当前语言本地化控制->填写("关卡锁定", std::to_string(g->m_当前关卡 + 1));
}

bool 局面显示::返回键() {
    主逻辑* c = 控制器(*this);
    if (!c) return false;
    主逻辑& g = *c;
    if (关闭顶层面板(g)) return true;
    if (m_暂停界面 && m_暂停界面->isShown()) {
        继续本局();
        return true;
    }
    if (g.暂停 || !g.m_当前难度配置) return false;
    暂停本局();
    return true;
}

bool 局面显示::确认键() {
    主逻辑* g = 控制器(*this);
    if (!g) return false;
    if (!对局进行中(*g) && UiFocus::of(world()).press(world())) return true;
    if (m_广告 && m_广告->打开中()) return false;
    for (const auto& e : UIE分组::根据UIE分组名获取UIE(world(), 界面组::成就面板))
        if (e && e->isShown()) return false;
    SceneObject* o = 首要控件();
    if (!o) return false;
    o->getComponent<Button>()->click();
    return true;
}

SceneObject* 局面显示::首要控件() const {
    for (const char* name : kLeadingControls) {
        SceneObject* o = world().find(name);
        Button* button = o ? o->getComponent<Button>() : nullptr;
        if (button && button->interactable) return o;
    }
    return nullptr;
}

bool 局面显示::暂停键() {
    if (m_暂停界面 && m_暂停界面->isShown()) {
        继续本局();
        return true;
    }
    主逻辑* c = 控制器(*this);
    if (!c) return false;
    if (!c->暂停 && c->m_当前难度配置) {
        暂停本局();
        return true;
    }
    return 确认键();
}

// The panels a player opens over the menu or the failure panel, the one on top first: the
// advertisement, the achievements, then a page of the menu other than the first.
bool 局面显示::关闭顶层面板(主逻辑& g) {
    if (m_广告 && m_广告->打开中()) {
        m_广告->关闭();
        return true;
    }
    if (关闭成就面板(world())) return true;
    分组切换管理器* tabs = g.m_控制面板切换管理.get();
    if (!菜单中(g) || !tabs || tabs->m_切换UIE列表.empty()) return false;
    const Ref<UIElement>& first = tabs->m_切换UIE列表.front();
    if (!tabs->m_当前UIE || tabs->m_当前UIE == first) return false;
    tabs->切换到指定面板(0);
    return true;
}
