// game/run_screens.h
// The screens around a run and the component that keeps them in order: the pause panel (its HUD
// control and the back key), the way back to the menu, the new-record badge, the run's figures on
// the failure panel, the HUD's run figures (they belong to a run and leave the menu), the beginner
// hint and the level lock on the menu. The back key closes whatever panel is on top before it
// pauses a run; the confirm key (Enter) presses the leading control of the screen shown (play on
// the menu, restart after a failure, the next level after a win), or the control the arrows put the
// focus on; a gamepad's Start pauses a run, resumes it, or does what Enter does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Input;
class SceneObject;
class Text;
class UIElement;
class 主逻辑;
class 广告播放控制;

class 局面显示 : public Component {
public:
    static constexpr int kHintLayers = 3;  // layers a run climbs before the beginner hint goes

    Ref<UIElement> m_暂停界面;      // the pause panel
    Ref<SceneObject> m_暂停按钮;    // the HUD's pause control, shown while a run is on
    Ref<SceneObject> m_新纪录徽章;  // shown once the run beats the record it began with
    Ref<Text> m_本局成绩;           // the failure panel's score and record
    Ref<Text> m_新纪录文本;         // the failure panel's new-record line
    Ref<广告播放控制> m_广告;       // the advertisement stand-in's screen
    Ref<SceneObject> m_关卡锁;      // the lock on the menu's next-level control
    Ref<Text> m_关卡锁提示;         // the line under the level choice saying what opens it

    void onStart() override;   // the lock as the stored progress has it; takes the confirm keys
    void onUpdate() override;  // the panels' parts as the run stands, then the back key

    void 暂停本局();      // the pause panel over a run; nothing without a run on
    void 继续本局();      // the pause panel goes and the run goes on
    void 回到菜单();      // the control panel, as on launch
    void 显示本局成绩();  // the failure panel's figures
    void 刷新关卡锁();    // the lock and its line for the level the menu has chosen
    bool 返回键();        // closes the panel on top, or pauses; false when nothing was there
    bool 确认键();        // presses the focused control, else the shown screen's leading one
    bool 暂停键();        // pauses a run, resumes a paused one, or plays from the menu

private:
    void 接管按键();           // Enter, Start and the arrows go to this screen's controls
    void 跟随局面(主逻辑& g);  // pause control, badge, run figures, hint
    void 菜单能量(主逻辑& g);  // the dial on the menu shows the skin's cap
    [[nodiscard]] bool 关闭顶层面板(主逻辑& g);
    // The arrows move the panels' focus; false in a run being played or for no arrow.
    bool 移动焦点(const Input& in);
    // The shown control Enter presses without a focus (play, restart, the next level), or null.
    [[nodiscard]] SceneObject* 首要控件() const;
};
