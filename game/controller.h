// game/controller.h
// The game controller: the one component that holds the game state (the run's score and records,
// the jump energy and its multipliers, the coin and heart balances, the level choice) and the
// references to every scene object the game logic drives. Every other component reaches it through
// the class-wide m_唯一实例. Its operations are defined in the folders of the subsystems that own
// them: game/ (start-up, per-frame tick, failure, menus), tower/ (levels, build, crumbling), ball/
// (drag rotation, spin routines), atmosphere/, rewards/.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class SceneObject;
class Text;
class Image;
class Sprite;
class Text3D;
class UIElement;
class Light;
class Material;
class AudioSource;
class AudioClip;
class ParticleSystem;

struct 难度配置;
class 层控制;
class 小球控制;
class 主摄像机控制;
class 渐变参数控制器;
class 成就奖励;
class 商品;
class 语言本地化控制;
class 自旋转;
class 能量道具;
class 目标跟随2D;
class 分组切换管理器;
class 事件记录管理器;
class UIE自动隐藏;
class FPS显示;

class 主逻辑 : public Component {
public:
    主逻辑();
    主逻辑(const 主逻辑&) = default;

    static inline Ref<主逻辑> m_唯一实例;  // the single instance; empty until the first controller is created

    bool 暂停 = true;  // paused: While true the per-frame run steps and the ball's per-frame animation
                       // are skipped.
    Ref<AudioSource> m_背景音乐音源;  // background-music source: Plays a random clip of m_背景音乐列表 at
                                      // every level start.
    Ref<AudioSource> m_穿过层板声音;           // pass-through-plate sound
    Ref<AudioSource> m_层板破碎声音;           // plate-break sound
    std::shared_ptr<Material> m_层板破碎材质;  // plate-break material
    Ref<SceneObject> m_大圆柱;      // big column: Tower root: parent of all plates; turned by drag.
    Ref<小球控制> m_当前小球控制;   // current ball control: The ball; its scene object is shown and hidden
                                    // with the game state.
    Ref<SceneObject> m_柱子装饰物;  // column decoration: Template cloned as decoration along the column.
    Ref<主摄像机控制> m_当前主摄像机控制;  // current main-camera control
    float m_上次拖动速度 = 0.0f;           // last drag speed
    Vec2 按下鼠标位置{0, 0};        // pointer-press position: Screen position where the current drag began.
    float 按下鼠标旋转角度 = 0.0f;  // rotation at press: Tower angle (degrees) when the current drag began.
    bool 上次鼠标是否按下 = false;  // pointer held: A drag is in progress.
    float 移动比例 = 0.0f;          // drag ratio: Horizontal drag distance as a fraction of the screen width.
    float m_上次旋转角度 = 0.0f;    // last rotation angle: Tower angle set by the previous drag frame.
    float m_旋转惯性角速度 =
        0.0f;  // inertial angular speed: Degrees per second that the tower keeps turning after a drag.
    std::deque<float>
        m_历史角速度;    // angular-speed history: Recent drag speeds; emptied at every level start.
    int m_当前得分 = 0;  // current score: Layers climbed from the bottom, recomputed every unpaused frame.
    int m_最高得分 = 0;  // record score: Best score ever; loaded at start-up and stored under "最高得分".
    int m_本次最高得分 = 0;  // best score of this run: Highest m_当前得分 of the current run.
    int m_当前关卡 = 0;      // current level: Chosen level, 0-based (shown as level + 1).
    int m_当前层 = 0;        // current layer: Copy of m_当前得分 made every unpaused frame.
    float m_层高 = 1.0f;     // layer height: Vertical distance between two layers.
    float m_层偏移 = 1.93f;  // layer offset: Height of the tower's reference level.
    Ref<层控制> m_初始层板;  // start plate: Plate placed at the top of every tower.
    std::vector<Ref<层控制>>
        m_简单层板列表;  // easy plates: Templates of difficulty easy; the template plates add themselves.
    std::vector<Ref<层控制>> m_普通层板列表;  // normal plates: Templates of difficulty normal.
    std::vector<Ref<层控制>> m_中等层板列表;  // medium plates: Templates of difficulty medium.
    std::vector<Ref<层控制>> m_较难层板列表;  // hard plates: Templates of difficulty hard.
    Ref<层控制> m_结束层板;                   // end plate: Plate placed at the bottom of every tower.
    bool m_层板已初始化 = false;  // plates initialised: Set once the first level has been built; from then on
                                  // new plates register as generated plates.
    int m_连续破坏层板 = 0;  // consecutive broken plates: Streak of broken plates; set to 0 at level start
                             // and on ball contacts.
    Ref<SceneObject> m_主摄像机父级;  // main-camera parent
    bool m_掉落中 = false;  // falling: Set when a plate breaks, cleared at level start and on ball contacts.
    std::vector<Ref<层控制>>
        m_生成层板列表;  // generated plates: Plates cloned for the current tower; each clone adds itself.
    Ref<SceneObject> m_广告界面;  // advertisement panel: Overlay shown while the game is paused or has
                                  // failed; hidden by a restart.
    Ref<Image> m_进度条;          // progress bar: Its width follows the share of the level's tower climbed.
    Ref<Text> m_关卡文本当前;     // level text, current: The level playing (1-based), shown at every refresh.
    Ref<Text> m_关卡文本选关;     // level text, selection: Shows the chosen level.
    Ref<Text> m_关卡文本下个;     // level text, next: Shows the level after the chosen one.
    Ref<Text> m_当前得分文本;     // current score text: Shows the jump energy as a whole number.
    Ref<Text> m_当前得分文本2;    // current score text 2: Shows the run's best score with its label.
    Ref<Text> m_金币文本;         // coin text
    Ref<Text> m_红心文本;         // heart text
    std::vector<std::shared_ptr<难度配置>>
        m_难度配置列表;               // difficulty table: One record per level, filled at start-up
    Ref<SceneObject> m_当前小球模型;  // current ball model: The ball's visible model.
    std::vector<Ref<SceneObject>> m_小球模型列表;            // ball models: One template per ball skin.
    std::vector<std::shared_ptr<AudioClip>> m_小球音效列表;  // ball sounds: One bounce sound per ball skin.
    Ref<AudioSource> m_背景音乐;  // background music: Switched on and off by the sound setting.
    Ref<UIElement> m_失败界面;    // failure panel
    Ref<UIElement> m_控制面板;    // control panel
    int m_金币 = 0;  // coins: Coin balance; the scene's value is the starting balance of a first launch.
    int m_红心 = 0;  // hearts: Heart balance; not stored, so every launch starts from the scene's value.
    float m_屏幕宽高比 =
        1.7777778f;         // screen aspect ratio: Screen width divided by height, measured at creation.
    bool 是否启动 = false;  // started: Set on the first frame of the per-frame hook.
    Ref<SceneObject> m_免费游戏按钮;  // free-play button
    Ref<SceneObject> m_继续游戏按钮;  // continue button
    Ref<分组切换管理器>
        m_控制面板切换管理;  // control-panel switch manager: Tab manager of the control panel.
    std::vector<Ref<成就奖励>>
        m_成就奖励列表;  // achievement entries: The entries add themselves on their first frame.
    std::shared_ptr<Material> m_背景板材质;          // background plate material
    Ref<目标跟随2D> m_目标跟随1;                     // coin flight template
    Ref<Text> m_游戏失败界面标题;                    // failure panel title
    Ref<Image> m_游戏失败界面图标;                   // failure panel icon
    std::shared_ptr<Sprite> m_游戏失败界面图标失败;  // failed icon
    std::shared_ptr<Sprite> m_游戏失败界面图标过关;  // cleared icon
    std::shared_ptr<难度配置> m_当前难度配置;  // current difficulty record: Record of the level being played.
    Ref<AudioSource> m_音效播放源;             // sound-effect source: Plays one-shot clips.
    Ref<语言本地化控制>
        m_当前语言本地化控制;  // current localisation controller: Source of the dynamic language table.
    std::vector<Ref<商品>> m_全部商品列表;  // all shop items: The items add themselves on their first frame.
    std::shared_ptr<Material> m_普通层板材质模板;      // normal plate material template
    std::shared_ptr<Material> m_固定陷阱层板材质模板;  // fixed trap plate material template
    std::shared_ptr<Material> m_移动陷阱层板材质模板;  // moving trap plate material template
    std::shared_ptr<Material> m_柱子材质模板;          // column material template
    std::shared_ptr<Material> m_普通层板材质;          // normal plate material
    std::shared_ptr<Material> m_固定陷阱层板材质;      // fixed trap plate material
    std::shared_ptr<Material> m_移动陷阱层板材质;      // moving trap plate material
    std::shared_ptr<Material> m_柱子材质;              // column material
    float m_跳跃能量 = 10.0f;                          // jump energy: Each jump spends 1.0.
    Ref<Image> m_能量环;                               // energy ring
    Ref<Text> m_最高得分框;                            // record score text
    Ref<层控制> m_当前深渊;  // current hazard: The hazard cloned for the current tower.
    Ref<层控制> m_深渊;      // hazard
    std::vector<Ref<渐变参数控制器>> m_主光源列表;  // main light ramps
    Ref<Light> m_主光源1;                           // main light 1
    Ref<Light> m_球光源;                            // ball light
    Ref<Light> m_球光源2;                           // ball light 2
    Ref<Light> m_球光源3;                           // ball light 3
    float m_下一次变黑倒计时 = 10.0f;               // countdown to the next darkening
    Ref<SceneObject> m_碎裂预制;                    // shatter template
    Ref<SceneObject> m_圆柱体;    // cylinder: The visible column, scaled to the tower's height.
    Ref<AudioSource> m_跳跃音效;  // jump sound
    std::vector<std::shared_ptr<AudioClip>> m_背景音乐列表;  // background-music clips
    float m_震动倒计时 = 0.0f;                               // shake countdown: Seconds of camera shake left.
    Ref<SceneObject> m_主摄像机;                             // main camera: The camera object that shakes.
    float m_震动幅度 = 1.0f;  // shake amplitude: Scales the depth component of the shake.
    std::vector<Ref<SceneObject>>
        m_生成层板装饰物列表;  // generated decorations: Decoration clones of the current tower.
    Ref<自旋转> m_柱子自旋转;  // column spin
    float m_难度倍增 = 0.0f;   // difficulty multiplier: 1 + a tenth of the current layer, in whole steps.
    float m_能量上限 = 10.0f;  // energy cap: Base of the refill cap.
    float m_小球额定速度 =
        0.5f;                  // rated speed: Base spin speed of the column; its sign is the spin direction.
    Ref<Text3D> m_能量文本框;  // energy text: Energy shown on the ball.
    int m_总层数 = 900;        // total layer count: Layers per tower in the difficulty table.
    float m_能量恢复倍增 = 1.0f;               // energy refill multiplier: Energy refilled per second.
    float m_能量上限倍增 = 0.6f;               // energy cap multiplier: Cap = m_能量上限 × this.
    Ref<ParticleSystem> m_下雪特效;            // snow effect
    Ref<能量道具> m_宝石模板;                  // gem template
    Ref<SceneObject> m_提示文本;               // hint text: Beginner hint shown at the start of a run.
    Ref<事件记录管理器> m_当前事件记录管理器;  // current event recorder: Receives the analytics events.
    Ref<Text> m_失败提示文本;                  // failure hint text
    Ref<UIE自动隐藏> m_通用提示框;             // general notice: Timed notice.
    bool m_安全保护 = true;                    // safety: While true the hazard does not rise.
    bool m_FPS自动检测 = true;                 // automatic frame-rate check
    Ref<FPS显示>
        m_当前FPS显示;  // current frame-rate display: Its measured frame rate drives the adaptive resolution.
    Ref<Text> m_当前分辨率文本;  // current resolution text
    Ref<Text> m_当前破碎速度;    // current crumble speed text

    // --- start-up and play state (game/startup.cpp) ---
    void onCreate() override;
    void onStart() override;
    void 暂停游戏();
    void 继续游戏();

    // --- per-frame tick and HUD (game/tick.cpp) ---
    void onUpdate() override;
    void 得分刷新();
    void 能量恢复();  // refill towards the cap, one frame's worth
    void 计算得分();  // score, layer, best of run, multiplier and record from the ball's height
    void 深渊上升();  // the hazard climbs and turns once the safety is off
    void 镜头震动();  // the camera shakes while a shake is pending
    [[nodiscard]] std::string 动态文本(const std::string& 键) const;  // dynamic language table entry

    // --- failure, continue and restart (game/failure.cpp) ---
    void 玩家失败();
    Routine 失败动画();
    void 失败表现();  // the fixed steps that end a run
    void 失败界面打开处理();
    void 重新游戏();
    void 广告看完处理();

    // --- level selection and device settings (game/menu.cpp) ---
    void 下一关();
    void 上一关();
    void 设置声音(bool 开关);
    void 设置FPS(int 目标FPS);
    void 设置分辨率(int 宽分辨率);
    void 切换界面组隐藏(const std::string& 界面组名称);
    void 切换界面组显示(const std::string& 界面组名称);
    void 切换界面组显隐(const std::string& 界面组名称, bool 是否显示);
    void 播放声音(const std::shared_ptr<AudioClip>& 声音片段);
    void 跳转到网页(const std::string& URL);

    // --- tower: levels, build and crumbling (tower/) ---
    void 开始关卡();
    Routine 定时破碎();
    [[nodiscard]] std::shared_ptr<难度配置> 关卡配置(int 关卡) const;  // the record a level plays
    void 放置到层(SceneObject& 对象, float 层) const;                  // on the tower axis at layer k

    // --- ball and controls (ball/) ---
    void 旋转操作控制();
    Routine 定时加速();
    Routine 定时转向();

    // --- atmosphere: light, fog and colour themes (atmosphere/) ---
    Routine 定时变暗();
    Routine 定时变暗2();
    void 随机颜色();
    void 设置球光源(float 强度);  // the three ball lights to one intensity
    void 变暗一步(int i);         // main light, ball lights and fog at step i of a dark phase

    // --- rewards: shop, coins and the coin flight (rewards/) ---
    void 领取奖励(int 金币数);
    void 购买(商品& 当前商品);
    void 切换小球(int 小球编号, float 恢复倍增, float 上限倍增);
    void 播放金币飞过动画(SceneObject& 起点);

    // Difficulty table (tower/difficulty.cpp); public so that tests can drive it.
    void 生成关卡();
    void 生成关卡2();

    // Run figures for the summary line (not part of the game rules).
    int m_本次破碎数 = 0;         // plates the crumble routine broke in this run
    bool m_无关卡已提示 = false;  // the "no level yet" line was logged
    int m_本次宝石数 = 0;         // gems collected in this run
    float m_本次开始时间 = 0;     // game time at the level start

    // --- winning a level (game/win.cpp) ---
    void 检查过关();            // wins the run once the ball has climbed every layer of the tower
    void 过关表现();            // pause, the win panel, the cleared level stored, the win event
    void 过关下一关();          // win panel control: build and play the next level
    void 过关重玩();            // win panel control: play the same level again
    void 过关回菜单();          // win panel control: back to the start menu
    Ref<UIElement> m_过关界面;  // win panel: shown when a run reaches the top of its tower
    Ref<Text> m_过关界面标题;   // win panel title: the dynamic text "成功过关"
    Ref<Text> m_过关界面得分;   // win panel score: the run's best score with its label
    bool m_本次已过关 = false;  // this run has been won; cleared at every level start

    // A continue that can go on, and the record a run must beat (game/continue.cpp).
    void 续局落位();                        // the ball onto a standing plate, with a safe moment
    void 停止拖动();                        // no drag and no coasting carried into a new level
    [[nodiscard]] bool 安全时刻中() const;  // a continued run's safe moment is on
    float m_安全时刻截止 = -1;              // game time (s) until which traps and the hazard spare the ball
    int m_开局最高得分 = 0;                 // the record (layers) when this run began
};
