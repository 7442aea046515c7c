// The ghost's track: sampled ten times a second of run time, ranked by score then length, and
// kept as a short text that reads back within half a height step and refuses anything else.
#include "ball/ghost_track.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr float kHalfStep = 幽灵轨迹::kHeightStep / 2 + 1e-4f;

// A track whose sample k lies at height(k), recorded as frames of a tenth of a second give it.
幽灵轨迹 trackOf(int samples, const std::function<float(int)>& height) {
    幽灵轨迹 t;
    t.m_得分 = 17;
    t.m_时长毫秒 = samples * 100;
    for (int k = 0; k < samples; ++k) t.记录(k * 幽灵轨迹::kSampleSeconds, height(k));
    return t;
}
}  // namespace

// Rest, a climb, a fast fall and a bouncing climb near the foot of the tallest tower: every height
// comes back within half a step, and the text stays near one or two characters a sample.
TEST(GhostTrack, ReadsBackWithinHalfAStepInAFewCharactersASample) {
    struct Case {
        const char* name;
        std::function<float(int)> height;
        float charsPerSample;
    };
    const std::vector<Case> cases{
        {"rest", [](int) { return 3.0f; }, 1.0f},
        {"climb", [](int k) { return 3.0f + 0.036f * float(k); }, 1.0f},
        {"fast fall", [](int k) { return 2.0f - 1.7f * float(k); }, 2.0f},
        {"bouncing at the foot",
         [](int k) { return -8996.4f + 0.5f * float(k / 12) + 0.05f * float(k % 12); }, 1.2f},
    };
    for (const Case& c : cases) {
        const 幽灵轨迹 made = trackOf(幽灵轨迹::kMaxSamples, c.height);
        const std::string text = made.编码();
        EXPECT_LE(double(text.size()), 幽灵轨迹::kMaxSamples * c.charsPerSample + 16) << c.name;
        const auto read = 幽灵轨迹::解码(text);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->m_得分, 17) << c.name;
        EXPECT_EQ(read->m_时长毫秒, 幽灵轨迹::kMaxSamples * 100) << c.name;
        ASSERT_EQ(read->m_高度.size(), size_t(幽灵轨迹::kMaxSamples)) << c.name;
        for (int k = 0; k < 幽灵轨迹::kMaxSamples; k += 7)
            ASSERT_NEAR(read->高度于(k * 幽灵轨迹::kSampleSeconds), c.height(k), kHalfStep)
                << c.name << ", sample " << k;
    }
}

TEST(GhostTrack, RefusesTextsItDidNotWrite) {
    const std::string tooLong = "1;3;100;" + std::string(幽灵轨迹::kMaxSamples + 1, 'A');
    for (const std::string& text :
         {std::string(""), std::string("garbage"), std::string("1;3;100"), std::string("2;3;100;AB"),
          std::string("1;x;100;AB"), std::string("1;3;-5;AB"), std::string("1;3;100;Ag"),
          std::string("1;3;100;A*"), std::string("1;3;100;A;B"), std::string("1;3;100;________A"), tooLong})
        EXPECT_FALSE(幽灵轨迹::解码(text)) << text.substr(0, 40);
    const auto empty = 幽灵轨迹::解码("1;3;100;");
    ASSERT_TRUE(empty) << "a track without samples is still a track";
    EXPECT_TRUE(empty->m_高度.empty());
}

// Whatever the frame rate, one sample per tenth of a second of run time, the first at 0; a long
// frame fills the samples it stepped over with the height it ends at.
TEST(GhostTrack, SamplesTenTimesASecondOfRunTime) {
    for (const double frame : {1.0 / 60, 1.0 / 30, 0.02, 0.25}) {
        幽灵轨迹 t;
        double clock = 0;
        t.记录(clock, 0);
        while (clock < 2.0 - 1e-9) {
            clock += frame;
            t.记录(clock, float(clock));
        }
        ASSERT_EQ(t.m_高度.size(), 21u) << "frames of " << frame << " s";
        EXPECT_NEAR(t.终点秒(), 2.0, 1e-9);
        for (size_t k = 1; k < t.m_高度.size(); ++k) {
            const float h = float(t.m_高度[k]) * 幽灵轨迹::kHeightStep;
            EXPECT_GE(h + kHalfStep, float(k) * 0.1f) << "sample " << k << " is taken once it is due";
            EXPECT_LT(h, float(k) * 0.1f + float(frame) + kHalfStep) << "and no later than that frame";
        }
    }
}

// Ten minutes are kept; beyond them the track stops, and its height stays at the last sample.
TEST(GhostTrack, KeepsTenMinutesAndRestsAtItsLastHeight) {
    幽灵轨迹 t;
    for (int f = 0; f <= 60 * 660; ++f) t.记录(f / 60.0, float(f) / 600.0f);
    ASSERT_EQ(t.m_高度.size(), size_t(幽灵轨迹::kMaxSamples));
    EXPECT_NEAR(t.终点秒(), 599.9, 1e-9);
    EXPECT_NEAR(t.高度于(599.9), 59.99f, kHalfStep);
    EXPECT_NEAR(t.高度于(650.0), 59.99f, kHalfStep);
}

TEST(GhostTrack, HeightBetweenSamplesIsTheLineBetweenThem) {
    幽灵轨迹 t;
    t.m_高度 = {100, 200, 400};
    struct Case {
        double at;
        float height;
    };
    for (auto c : {Case{-1, 1}, Case{0, 1}, Case{0.05, 1.5f}, Case{0.15, 3}, Case{0.2, 4}, Case{9, 4}})
        EXPECT_NEAR(t.高度于(c.at), c.height, 1e-5f) << "at " << c.at << " s";
    EXPECT_EQ(幽灵轨迹{}.高度于(1), 0) << "an empty track";
}

TEST(GhostTrack, HigherScoreWinsThenTheShorterRun) {
    struct Case {
        int score, ms, otherScore, otherMs;
        bool better;
    };
    for (auto c : {Case{5, 9000, 4, 1000, true}, Case{4, 1000, 5, 9000, false}, Case{5, 1000, 5, 2000, true},
                   Case{5, 2000, 5, 1000, false}, Case{5, 1000, 5, 1000, false}}) {
        幽灵轨迹 a, b;
        a.m_得分 = c.score, a.m_时长毫秒 = c.ms;
        b.m_得分 = c.otherScore, b.m_时长毫秒 = c.otherMs;
        EXPECT_EQ(a.优于(b), c.better)
            << c.score << " in " << c.ms << " ms against " << c.otherScore << " in " << c.otherMs << " ms";
    }
}
