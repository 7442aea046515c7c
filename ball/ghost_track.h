// ball/ghost_track.h
// The heights one run's ball went through, sampled against the run's own time (pause excluded),
// with the run's score and length so two runs of a level can be ranked. It is kept in the player's
// store as a short text: heights in hundredths of a unit, each written as its change from the one
// before, in a few printable characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class 幽灵轨迹 {
public:
    static constexpr double kSampleSeconds = 0.1;  // run seconds between two samples
    static constexpr int kMaxSamples = 6000;       // ten minutes of run; a longer run keeps its first ten
    static constexpr float kHeightStep = 0.01f;    // world units of one stored height step

    int m_得分 = 0;               // the run's best score (layers)
    int m_时长毫秒 = 0;           // the run's length in milliseconds of run time
    std::vector<int32_t> m_高度;  // sample k: the ball's world height at k × kSampleSeconds, in steps

    // The samples due by run time `运行秒` that are still missing all take `高度` (world units).
    void 记录(double 运行秒, float 高度);
    // The height (world units) at run time `运行秒`, between the samples around it; before the first
    // sample the first height, after the last the last height. 0 for an empty track.
    [[nodiscard]] float 高度于(double 运行秒) const;
    [[nodiscard]] double 终点秒() const;  // run time of the last sample
    // Ranks runs of one level: the higher score, or at equal scores the shorter run.
    [[nodiscard]] bool 优于(const 幽灵轨迹& 其他) const;

    [[nodiscard]] std::string 编码() const;
    // The track a text of 编码 holds; nothing for a text that is not one (damaged or foreign).
    [[nodiscard]] static std::optional<幽灵轨迹> 解码(const std::string& 文本);
};
