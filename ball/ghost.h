// ball/ghost.h
// The ghost of the level's best run: a faint ball beside the player's that climbs as the best run
// climbed, at the same run time, so the player sees where they fall behind it. It is only drawn:
// no body, no collider, nothing the run reads. Meanwhile it records this run's own track and keeps
// it as the level's best when the run ends better than the stored one.
#pragma once

#include <cstdint>
#include <optional>

#include "ball/ghost_track.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routines/routine.h"

class MeshRenderer;

class 幽灵小球 : public Component {
public:
    Ref<MeshRenderer> m_外观;   // the faint body, drawn only while the ghost shows
    float m_侧移角度 = -22.0f;  // degrees round the tower's axis between the ball and its ghost

    void onStart() override;  // starts 逐帧

    void 开局();  // a run begins: a fresh track, and the level's best to show unless switched off
    void 收局();  // a run ends (a continue goes on with the same run): its track may become the best

    [[nodiscard]] bool 显示中() const;                                     // drawn this frame
    [[nodiscard]] double 运行秒() const { return m_运行秒; }               // run time of this run so far
    [[nodiscard]] const 幽灵轨迹& 本次轨迹() const { return m_本次轨迹; }  // this run's heights so far

private:
    Routine 逐帧();            // after every frame's hooks: the run's clock, its track and the ghost
    void 跟上(double 运行秒);  // to the best run's height at that run time, beside the ball

    幽灵轨迹 m_本次轨迹;                 // this run's heights so far
    std::optional<幽灵轨迹> m_最佳轨迹;  // the level's best as the run began; nothing: no ghost
    double m_运行秒 = 0;                 // seconds of this run, counted only while it is not paused
    bool m_局中 = false;                 // a run has begun
    bool m_跑着 = false;                 // the run was on when the last frame ended
    uint64_t m_开局帧 = 0;               // the frame the run began in
    int m_关卡 = 0;                      // the run's level as the menu shows it (1-based)
};
