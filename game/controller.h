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
#include <optional>
#include <string>
#include <vector>

#include "game/daily_tower.h"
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
class 幽灵小球;
class 玻璃托板;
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
class 局面显示;

class 主逻辑 : public Component {
public:
    主逻辑();
    主逻辑(const 主逻辑&) = default;

    static inline Ref<主逻辑> m_唯一实例;  // the one controller; empty until the first one is created

    // --- game flow: pause, start-up, the screen (game/) ---
    bool 暂停 = true;       // while set, the run steps of the per-frame hook and the ball's animation stop
    bool 是否启动 = false;  // set by the first per-frame hook, which shows the control-panel tabs
    // screen width / height, measured at creation; sizes the resolution's height
    float m_屏幕宽高比 = 1.7777778f;

    // --- score, records and the difficulty multiplier (game/tick.cpp) ---
    int m_当前得分 = 0;       // layers climbed from the bottom by the ball's height, every unpaused frame
    int m_当前层 = 0;         // the layer the ball is at: the score, copied every unpaused frame
    int m_本次最高得分 = 0;   // the most layers climbed in this run
    int m_最高得分 = 0;       // the best run ever, in layers; stored under "最高得分" when raised
    int m_开局最高得分 = 0;   // the score (layers) a run must beat to celebrate: the record it began with, or
                              // its start layer if higher
    float m_难度倍增 = 0.0f;  // 1 + a tenth of the current layer, in whole steps; paces crumbling

    // --- jump energy (game/tick.cpp, ball/) ---
    float m_跳跃能量 = 10.0f;     // energy units left; a jump spends 1
    float m_能量上限 = 10.0f;     // energy units: base of the refill cap
    float m_能量上限倍增 = 0.6f;  // the refill stops at m_能量上限 × this (a skin sets it)
    float m_能量恢复倍增 = 1.0f;  // energy units refilled per second (a skin sets it)

    // --- economy (rewards/) ---
    int m_金币 = 0;  // coin balance; the scene's value is the balance of a first launch
    int m_红心 = 0;  // heart balance; not stored, so every launch starts from the scene's value

    // --- levels and the tower's layout (tower/) ---
    int m_当前关卡 = 0;  // the chosen level, 0-based (shown as level + 1)
    int m_总层数 = 900;  // layers per tower of each record the table builder appends
    // one record per level: the scene's own, then those built at start-up
    std::vector<std::shared_ptr<难度配置>> m_难度配置列表;
    std::shared_ptr<难度配置> m_当前难度配置;  // the record of the level being played
    float m_层高 = 1.0f;                       // units between two layers
    float m_层偏移 = 1.93f;                    // height (units) of layer 0, the top of the tower
    std::vector<Ref<层控制>> m_简单层板列表;   // plate templates of difficulty easy; they add themselves
    std::vector<Ref<层控制>> m_普通层板列表;   // plate templates of difficulty normal
    std::vector<Ref<层控制>> m_中等层板列表;   // plate templates of difficulty medium
    std::vector<Ref<层控制>> m_较难层板列表;   // plate templates of difficulty hard
    Ref<层控制> m_初始层板;                    // template of the plate at the top of every tower
    Ref<层控制> m_结束层板;                    // template of the plate at the bottom, where the ball starts
    // set once the first level is built: from then on new plates register as generated plates
    // instead of templates
    bool m_层板已初始化 = false;
    std::vector<Ref<层控制>> m_生成层板列表;  // the plates of the current tower; each clone adds itself
    std::vector<Ref<SceneObject>> m_生成层板装饰物列表;  // the column decorations of the current tower
    Ref<SceneObject> m_柱子装饰物;                       // template of a decoration cloned along the column
    Ref<SceneObject> m_大圆柱;  // the tower root: parent of every plate; the drag turns it
    Ref<SceneObject> m_圆柱体;  // the visible column, scaled to the tower's height
    Ref<层控制> m_深渊;         // template of the hazard that rises after the ball
    Ref<层控制> m_当前深渊;     // the hazard cloned for the current tower
    static constexpr float kHazardClimb = 0.33333334f;  // units per second the hazard rises
    Ref<能量道具> m_宝石模板;                           // template of the energy gem some plates carry
    Ref<SceneObject> m_碎裂预制;                        // template of the debris a breaking plate turns into

    // --- crumbling, breaking and the camera shake (tower/, game/tick.cpp) ---
    int m_连续破坏层板 = 0;  // plates broken in a row; 0 at a level start and at every ball contact
    bool m_掉落中 = false;   // a plate broke under the ball; cleared at a level start and a ball contact
    bool m_安全保护 = true;  // while set the hazard does not rise; the crumble routine clears it
    Ref<AudioSource> m_层板破碎声音;           // plays when a plate breaks
    std::shared_ptr<Material> m_层板破碎材质;  // the material debris is drawn with
    Ref<Text> m_当前破碎速度;                  // shows the crumble routine's seconds per break
    float m_震动倒计时 = 0.0f;                 // seconds of camera shake left
    float m_震动幅度 = 1.0f;                   // scales the depth component of the shake
    Ref<SceneObject> m_主摄像机;               // the camera object that shakes
    Ref<SceneObject> m_主摄像机父级;           // the camera's parent, which follows the ball's height
    Ref<主摄像机控制> m_当前主摄像机控制;      // the camera's follow component
    bool m_减少动效 = false;  // the player's reduced motion: shake, snow and coin flights run unseen

    // --- the ball, the drag and the column's spin (ball/) ---
    Ref<小球控制> m_当前小球控制;     // the ball; its object is shown and hidden with the game state
    Ref<玻璃托板> m_玻璃托板;         // switches the first level's panes of glass; a scene may have none
    Ref<幽灵小球> m_幽灵小球;         // the best run's ghost beside the ball; a scene may have none
    Ref<Text3D> m_能量文本框;         // the energy shown on the ball
    Ref<AudioSource> m_穿过层板声音;  // plays when the ball passes a plate
    Ref<AudioSource> m_跳跃音效;      // plays at every jump
    Vec2 按下鼠标位置{0, 0};          // screen pixels where the current drag began
    float 按下鼠标旋转角度 = 0.0f;    // the tower's heading (degrees) when the current drag began
    bool 上次鼠标是否按下 = false;    // a drag is in progress
    float 移动比例 = 0.0f;            // the drag's horizontal travel as a share of the screen width
    float m_上次旋转角度 = 0.0f;      // the tower's heading (degrees) set by the previous drag frame
    float m_上次拖动速度 = 0.0f;      // degrees per second of the last drag frame
    float m_旋转惯性角速度 = 0.0f;    // degrees per second the tower keeps turning after a release
    std::deque<float> m_历史角速度;   // the last drag speeds (degrees per second); emptied at a level start
    Ref<自旋转> m_柱子自旋转;         // the column's own spin
    float m_小球额定速度 = 0.5f;  // degrees per 1/60 s of the column's base spin; its sign is the direction

    // --- ball skins, shop and achievements (rewards/) ---
    Ref<SceneObject> m_当前小球模型;                         // the ball's visible model, swapped by a skin
    std::vector<Ref<SceneObject>> m_小球模型列表;            // one model template per skin, by item number
    std::vector<std::shared_ptr<AudioClip>> m_小球音效列表;  // one bounce sound per skin, by item number
    std::vector<Ref<商品>> m_全部商品列表;      // the shop's items; they add themselves on their first frame
    std::vector<Ref<成就奖励>> m_成就奖励列表;  // the score goals; they add themselves on their first frame

    // --- atmosphere: materials, lights, fog and snow (atmosphere/) ---
    std::shared_ptr<Material> m_普通层板材质模板;      // colour of plain plates a theme starts from
    std::shared_ptr<Material> m_固定陷阱层板材质模板;  // colour of fixed traps a theme starts from
    std::shared_ptr<Material> m_移动陷阱层板材质模板;  // colour of swinging traps a theme starts from
    std::shared_ptr<Material> m_柱子材质模板;          // colour of the column a theme starts from
    std::shared_ptr<Material> m_普通层板材质;          // the material plain plates are drawn with
    std::shared_ptr<Material> m_固定陷阱层板材质;      // the material fixed traps are drawn with
    std::shared_ptr<Material> m_移动陷阱层板材质;      // the material swinging traps are drawn with
    std::shared_ptr<Material> m_柱子材质;              // the material the column is drawn with
    std::shared_ptr<Material> m_背景板材质;            // the material of the backdrop behind the tower
    std::vector<Ref<渐变参数控制器>> m_主光源列表;     // the ramps that fade the main lights
    Ref<Light> m_主光源1;                              // the main directional light
    Ref<Light> m_球光源;                               // first of the three lights that follow the ball
    Ref<Light> m_球光源2;                              // second ball light
    Ref<Light> m_球光源3;                              // third ball light
    float m_下一次变黑倒计时 = 10.0f;                  // seconds until the next dark phase
    Ref<ParticleSystem> m_下雪特效;                    // the snow of a dark phase

    // --- sound (game/menu.cpp) ---
    Ref<AudioSource> m_背景音乐音源;  // plays a random clip of m_背景音乐列表 at every level start
    Ref<AudioSource> m_背景音乐;      // the music the sound switch turns on and off
    std::vector<std::shared_ptr<AudioClip>> m_背景音乐列表;  // the music clips a level start draws from
    Ref<AudioSource> m_音效播放源;                           // plays one-shot clips (coins, clicks)

    // --- panels, HUD and services the controller drives (content/, ui/) ---
    Ref<UIElement> m_控制面板;                       // the menu's control panel
    Ref<分组切换管理器> m_控制面板切换管理;          // the control panel's tab manager
    Ref<UIElement> m_失败界面;                       // the failure panel
    Ref<Text> m_游戏失败界面标题;                    // the failure panel's title
    Ref<Image> m_游戏失败界面图标;                   // the failure panel's icon
    std::shared_ptr<Sprite> m_游戏失败界面图标失败;  // the icon's picture for a failure
    std::shared_ptr<Sprite> m_游戏失败界面图标过关;  // the icon's picture for a cleared level
    Ref<Text> m_失败提示文本;                        // the failure panel's hint
    Ref<SceneObject> m_免费游戏按钮;                 // the failure panel's restart control
    Ref<SceneObject> m_继续游戏按钮;                 // the failure panel's continue control
    // the screen cover (a banner): shown while paused or failed, hidden by a restart
    Ref<SceneObject> m_广告界面;
    Ref<Image> m_进度条;                       // its width follows the share of the level's tower climbed
    Ref<Text> m_关卡文本当前;                  // the level playing (1-based)
    Ref<Text> m_关卡文本选关;                  // the level the menu has chosen (1-based)
    Ref<Text> m_关卡文本下个;                  // the level after the chosen one (1-based)
    Ref<Text> m_当前得分文本;                  // the jump energy as a whole number
    Ref<Text> m_当前得分文本2;                 // the run's best score with its label
    Ref<Text> m_最高得分框;                    // the record
    Ref<Text> m_金币文本;                      // the coin balance
    Ref<Text> m_红心文本;                      // the heart balance
    Ref<Image> m_能量环;                       // the energy ring; its fill is the share of the cap
    Ref<SceneObject> m_提示文本;               // the beginner hint shown at the start of a run
    Ref<UIE自动隐藏> m_通用提示框;             // the timed notice
    Ref<目标跟随2D> m_目标跟随1;               // template of a coin that flies to the coin counter
    Ref<Text> m_当前分辨率文本;                // the chosen resolution, as "720P"
    Ref<语言本地化控制> m_当前语言本地化控制;  // the language tables every text is looked up in
    Ref<事件记录管理器> m_当前事件记录管理器;  // receives the analytics events
    Ref<FPS显示> m_当前FPS显示;                // its measured frame rate drives the adaptive resolution
    Ref<局面显示> m_局面显示;                  // the pause, menu and advertisement steps of the run's panels
    bool m_FPS自动检测 = true;  // the crumble routine lowers the resolution once on a slow screen

    // --- winning a level (game/win.cpp) ---
    Ref<UIElement> m_过关界面;  // the win panel, shown when a run reaches the top of its tower
    Ref<Text> m_过关界面标题;   // the win panel's title: the dynamic text "成功过关"
    Ref<Text> m_过关界面得分;   // the win panel's score: the run's best score with its label
    bool m_本次已过关 = false;  // this run has been won; cleared at every level start

    // --- a continue that can go on (game/continue.cpp) ---
    float m_安全时刻截止 = -1;          // game time (s) until which traps and the hazard spare the ball
    std::optional<float> m_失败时高度;  // the ball's height (units) when the run last failed
    bool m_本次已续局 = false;          // this run has been continued; cleared at every restart

    // --- figures of the run for the summary line (no game rule reads them) ---
    int m_本次破碎数 = 0;         // plates the crumble routine broke in this run
    int m_本次宝石数 = 0;         // gems collected in this run
    float m_本次开始时间 = 0;     // game time (s) at the level start
    bool m_无关卡已提示 = false;  // the "no level yet" line was logged

    // --- start-up and play state (game/startup.cpp) ---
    void onCreate() override;
    void onStart() override;
    void 暂停游戏();
    void 继续游戏();
    // The pause panel: the run stops where it is and its time with it (crumbling, spin, lights,
    // hazard, physics, gems, coin flights, notices), and resuming goes on from exactly there.
    void 暂停面板暂停();
    void 暂停面板继续();
    void 暂停面板回菜单();  // time flows again for the menu; the run stays paused behind it

    // --- per-frame tick and HUD (game/tick.cpp) ---
    void onUpdate() override;
    void 得分刷新();
    void 能量恢复();  // refill towards the cap, one frame's worth
    void 计算得分();  // score, layer, best of run, multiplier and record from the ball's height
    [[nodiscard]] int 高度得分(float y) const;  // the score a ball at height y reads on this tower
    void 深渊上升();                            // the hazard climbs and turns once the safety is off
    void 镜头震动();                            // the camera shakes while a shake is pending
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
    void 选择分辨率(int 宽分辨率);  // the settings tab's choice: 设置分辨率, kept across launches
    void 设置减少动效(bool 开关);   // the camera, snow and flying coins stay still; kept across launches
    void 设置大字(bool 开关);       // every text 1.25 times its size; kept across launches
    void 恢复舒适选择();            // start-up: both choices as the player left them
    void 切换界面组隐藏(const std::string& 界面组名称);
    void 切换界面组显示(const std::string& 界面组名称);
    void 切换界面组显隐(const std::string& 界面组名称, bool 是否显示);
    void 播放声音(const std::shared_ptr<AudioClip>& 声音片段);
    bool 跳转到网页(const std::string& URL);  // false when no browser opened it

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
    bool 换上小球(int 小球编号, float 恢复倍增, float 上限倍增);  // dress only: no store, no event
    void 播放金币飞过动画(SceneObject& 起点);

    // Difficulty table (tower/difficulty.cpp); public so that tests can drive it.
    void 生成关卡();
    void 生成关卡2();

    // --- winning a level (game/win.cpp) ---
    void 检查过关();    // wins the run once the ball has climbed every layer of the tower
    void 过关表现();    // pause, the win panel, the cleared level stored, the win event
    void 过关下一关();  // win panel control: build and play the next level
    void 过关重玩();    // win panel control: play the same level again
    void 过关回菜单();  // win panel control: back to the start menu

    // --- the tower of the day (game/daily_tower.cpp) ---
    // set while the runs played are the tower of the day: the menu's daily control sets it, the
    // menu's return or its play control clears it; restarts and replays keep it
    std::optional<每日塔楼> m_每日塔楼;
    void 开始每日塔楼();                 // the daily control: today's tower, through the ordinary restart
    void 离开每日塔楼();                 // the level choice plays again
    void 每日塔楼开局();                 // at a level start: today's tower and its seed, when daily
    [[nodiscard]] int 本局关卡() const;  // the level the run plays: the daily tower's, else the choice
    void 记录每日最佳();                 // the run's best into the date's best, when higher

    // A continue that can go on, and the record a run must beat (game/continue.cpp).
    void 续局落位();                        // the ball onto a standing plate, with a safe moment
    void 停止拖动();                        // no drag and no coasting carried into a new level
    [[nodiscard]] bool 安全时刻中() const;  // a continued run's safe moment is on
    [[nodiscard]] bool 站立中(const 层控制& 层板) const;      // in the tower, shown and not breaking
    [[nodiscard]] const 层控制* 最低站立层板() const;         // the lowest plate a ball can land on, or null
    void 转到平地(层控制& 层板, float 从朝向, float 到朝向);  // turns the plate's heading 从 to 到 (degrees)
    void 显示深渊();                                          // the hazard and its body shown again
};
