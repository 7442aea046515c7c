// ball/gem.h
// An energy gem on a plate: when the ball comes close it is collected (energy up to the cap, coins,
// particles, a sound) and hides.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"

class AudioClip;

enum class 能量道具状态 : int32_t {
    待接 = 0,  // waiting for the ball
    飞来 = 1,  // flying to the ball
    假死 = 2,  // collected
    重生 = 3,  // respawning
};

class 能量道具 : public Component {
public:
    int 能量 = 1;                               // jump energy added on collection
    int 宝石 = 0;                               // coins paid on collection
    float 外围检测距离 = 3;                     // distance below which the gem reacts to the ball
    float 内围检测距离 = 1;                     // inner collection distance of a flying gem
    bool 是否自动吸附 = false;                  // true: fly to the ball first
    float 吸附速度 = 1;                         // distance a flying gem moves per 1/60 s of game time
    float 累计时间 = 0;                         // respawn count, seconds
    float 重生时间 = 6000;                      // respawn delay, seconds
    std::shared_ptr<AudioClip> m_消失音效片段;  // played on collection
    float m_隐藏概率 = 0;                       // chance that the gem removes itself before its first frame
    能量道具状态 当前能量道具状态 = 能量道具状态::待接;

    static constexpr float kFramesPerSecond = 60;  // the frame rate the per-frame speed was set for

    void onStart() override;
    void onUpdate() override;

private:
    [[nodiscard]] float 到小球距离() const;  // world units from the ball
    void 等待();
    void 飞行();
    void 收取();
    void 重生();
};
