// The crumble routine: the visible window, the interval and its text, the release after 14
// layers, the floor of three elements, the snow, the hint and the adaptive resolution.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/render/particle_system.h"
#include "scenes/fps_display.h"
#include "tower/tower_fixture.h"

namespace {
// Waits end on frame boundaries, so this sum of 16.02 s is 801 frames at 0.02 s each; tests step
// at least this far before they expect any effect of the loop.
constexpr float kFirstPass = 0.02f + 1.0f + 15.0f;  // one frame, 1 s, then 15 s before the loop

class Crumble : public TowerFixture {
protected:
    Crumble() { useRecord(60, 0, 0, 0); }
    // Builds, then runs until just after the first pass of the loop.
    void buildAndReachLoop() {
        build();
        // Asks for 16.001 s, which rounds up to 801 frames: the added millisecond keeps float
        // error from ending the run a frame short.
        stepSeconds(kFirstPass - kFrameTime + 0.001f);
    }
    // Rounds up to whole frames, so a wait is never cut short but can last up to one frame longer
    // than asked.
    void stepSeconds(float s) { step(int(std::ceil(s / kFrameTime))); }
    // Counts by each plate's own active flag, not its parents'. It dereferences every list entry,
    // so call it only while all listed plates are alive.
    [[nodiscard]] int visibleCount() const {
        int n = 0;
        for (const auto& p : g->m_生成层板列表) n += p->object().activeSelf();
        return n;
    }
};
}  // namespace

// Calls the pure functions with no world. The text is made from the computed interval rather than
// the expected one, so a drift within the tolerance could still change the rounded digit: 1.95 s
// sits right on that edge and must read 2.0.
TEST(CrumbleInterval, ShrinksWithLeadAndBestScore) {
    struct Case {
        int layer, best, breaks;
        float seconds;
        const char* text;
    };
    for (const Case c : {Case{0, 0, 0, 2, "2.0秒/次"}, Case{10, 10, 0, 1.95f, "2.0秒/次"},
                         Case{40, 40, 10, 0.72f, "0.7秒/次"}, Case{100, 100, 20, 0.5f, "0.5秒/次"},
                         Case{20, 3, 0, 1.3233333f, "1.3秒/次"}, Case{-50, 500, 0, 1.5f, "1.5秒/次"}}) {
        const float t = tower_crumble::间隔(c.layer, c.best, c.breaks);
        EXPECT_NEAR(t, c.seconds, 1e-5f) << "layer " << c.layer;
        EXPECT_EQ(tower_crumble::间隔文本(t), c.text) << "layer " << c.layer;
    }
}

TEST_F(Crumble, KeepsTheLowestThirtyFiveListedPlatesVisible) {
    build();
    EXPECT_EQ(visibleCount(), 35);
    // Elements 0 to 27 must be hidden; with the count of 35 above, this pins the visible ones to
    // exactly 28 to 62.
    for (size_t i = 0; i < 63 - 35; ++i) EXPECT_FALSE(plate(i).activeSelf()) << "element " << i;
    EXPECT_EQ(g->m_当前破碎速度->text, "");
    stepSeconds(kFirstPass);
    EXPECT_EQ(g->m_当前破碎速度->text, "2.0 s per break") << "in the language on screen, English here";
}

TEST_F(Crumble, ANewRunShowsNoPaceUntilItsOwnFirstPass) {
    buildAndReachLoop();
    g->m_当前破碎速度->text = "0.7 s per break";  // where the last run's crumbling left it
    build();
    step(2);
    EXPECT_EQ(g->m_当前破碎速度->text, "");
}

// Fourteen is the last score that still protects the player. The 4 s beyond the first pass give
// later passes a chance to break something too.
TEST_F(Crumble, NothingBreaksUntilTheBestScorePassesFourteen) {
    build();
    g->m_本次最高得分 = 14;
    stepSeconds(kFirstPass + 4);
    EXPECT_EQ(g->m_生成层板列表.size(), 63u);
    EXPECT_TRUE(g->m_安全保护);
    EXPECT_FALSE(noticePanel->isShown());
    EXPECT_EQ(world->find("22222222222222222222222222222222222a"), nullptr);
}

TEST_F(Crumble, AtFifteenTheFirstPassReleasesTheHazardAndBreaksTwoTemporaryPlates) {
    build();
    // Element 61 is the second to last, just before the hazard. The reference is taken now because
    // the pass removes the plate from the list, while its object must live on, detached and
    // without a collider.
    Ref<SceneObject> endPlate = &plate(61);
    const Ref<SceneObject> lowestDecoration = g->m_生成层板装饰物列表.back();
    ASSERT_TRUE(lowestDecoration);
    g->m_本次最高得分 = 15;
    g->m_当前层 = 15;
    stepSeconds(kFirstPass);
    EXPECT_FALSE(g->m_安全保护);
    EXPECT_TRUE(noticePanel->isShown());
    ASSERT_EQ(g->m_生成层板列表.size(), 62u);
    EXPECT_EQ(g->m_生成层板列表.back().get(), g->m_当前深渊.get());
    EXPECT_TRUE(endPlate);
    EXPECT_EQ(endPlate->parent(), nullptr);
    EXPECT_FALSE(endPlate->getComponent<BoxCollider>()->enabled) << "the end plate crumbled";
    // The cylinder's length follows the list size after the break: 62 plus 5, times the layer
    // factor, about -191.43.
    EXPECT_FLOAT_EQ(g->m_圆柱体->transform().localScale().y, (-62 - 5) * 2.857143f);
    EXPECT_EQ(g->m_生成层板装饰物列表.size(), 61u);
    EXPECT_FALSE(lowestDecoration) << "the crumbled layer's decoration is destroyed, not left hidden";
    for (const auto& [name, layer] : {std::pair{"22222222222222222222222222222222222a", 867.0f},
                                      std::pair{"22222222222222222222222222222222222b", 865.0f}}) {
        SceneObject* t = world->find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NEAR(t->transform().position().y, layerY(layer), 1e-3f);
        EXPECT_EQ(t->parent(), nullptr) << "broken at once";
        EXPECT_TRUE(t->getComponent<层控制>()->m_临时层板);
    }
    step();
    EXPECT_EQ(g->m_生成层板列表.size(), 62u) << "the temporary plates never register";
}

// The crumbling eats the list from its second-to-last element up to the last three (the start
// plate, the top plate and the hazard), then keeps its passes going without breaking more.
TEST_F(Crumble, StopsBreakingAtThreeElements) {
    for (const size_t listed : {3u, 4u, 5u}) {
        build();
        auto& list = g->m_生成层板列表;
        // Keeps the first two entries and the last listed - 2. From 5 that leaves two plates to
        // break before the floor of three; from 3 there are none.
        list.erase(list.begin() + 2, list.end() - std::ptrdiff_t(listed - 2));
        ASSERT_EQ(list.size(), listed);
        const std::vector<Ref<层控制>> kept{list[0], list[1], list.back()};
        g->m_本次最高得分 = 50;
        stepSeconds(kFirstPass + 6);
        EXPECT_EQ(list, kept) << "from " << listed << " elements";
        // A pace still on show means the passes ran, so the unchanged list is not just a routine
        // that ended early.
        EXPECT_FALSE(g->m_当前破碎速度->text.empty());
    }
}

TEST_F(Crumble, SkipsAListedPlateThatIsAlreadyGone) {
    build();
    // Leaves a dead entry where the next break will happen. The first pass must drop just that
    // entry (63 to 62), and the next one takes a living plate (62 to 61).
    world->destroy(plate(61));
    g->m_本次最高得分 = 20;
    stepSeconds(kFirstPass);
    EXPECT_EQ(g->m_生成层板列表.size(), 62u);
    stepSeconds(2);
    EXPECT_EQ(g->m_生成层板列表.size(), 61u) << "the routine keeps crumbling";
}

TEST_F(Crumble, TheSnowTogglesEveryTwentiethPassNeverOnTheFirst) {
    build();
    ParticleSystem& snow = *g->m_下雪特效;
    // Passes come every 2 s (a frame later each, as waits end on a frame): pass 21 near 56 s,
    // pass 41 near 96 s after the build.
    std::vector<float> toggles;
    bool stopped = snow.isStopped();
    ASSERT_TRUE(stopped);
    const float start = world->time().time();
    // Compares the state after every frame with the one before, so each change is logged once with
    // its time. The 100 s end well before a third toggle, due near 136 s.
    while (world->time().time() - start < 100) {
        step();
        if (snow.isStopped() != stopped) toggles.push_back(world->time().time() - start);
        stopped = snow.isStopped();
    }
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_NEAR(toggles[0], 16 + 20 * 2, 1.0f);
    EXPECT_NEAR(toggles[1], 16 + 40 * 2, 1.5f);
    // Two toggles from a stopped start must end stopped: on near 56 s, off near 96 s.
    EXPECT_TRUE(snow.isStopped());
}

TEST_F(Crumble, TheBeginnerHintShowsOnlyForBeginnersAndHidesAfterSixteenSeconds) {
    for (int beginner : {1, 2}) {
        store().setInt("新手", beginner);
        g->开始关卡();
        EXPECT_EQ(g->m_提示文本->activeSelf(), beginner == 1);
        // Checks at about 15.92 s and again 0.2 s later, on either side of the 16.02 s when the
        // loop begins and the hint goes.
        stepSeconds(kFirstPass - 0.1f);
        EXPECT_EQ(g->m_提示文本->activeSelf(), beginner == 1);
        stepSeconds(0.2f);
        EXPECT_FALSE(g->m_提示文本->activeSelf());
    }
}

// The rows fix the edges: 45 fps counts as slow and 46 does not, while widths of 1440 and 600 are
// left alone even when slow. A width of 1000 draws two requests in one level start, the last for
// 480.
TEST_F(Crumble, ASlowPhoneSizedScreenGetsALowerResolutionOnce) {
    struct Case {
        double fps;
        int width;
        int resolution, requests;  // the resolution asked last, and how many times
    };
    for (const Case c :
         {Case{45, 1080, 720, 1}, Case{45, 720, 480, 1}, Case{45, 1000, 480, 2}, Case{30, 1200, 720, 1},
          Case{45, 1440, 0, 0}, Case{45, 600, 0, 0}, Case{46, 1080, 0, 0}}) {
        SceneObject& fixed = world->createObject("FPS");
        fixed.setActive(false);  // holds its measured value
        fixed.addComponent<FPS显示>().m_FPS = c.fps;
        // Must point at the fixed display before the level starts, so that the routine reads the
        // case's rate and not a measured one.
        g->m_当前FPS显示 = fixed.getComponent<FPS显示>();
        world->screen().setSize(c.width, 1920);
        // The cases share one world and its request counter keeps growing, so each case counts
        // from its own baseline.
        const int before = world->screen().resolutionRequests();
        g->开始关卡();
        // Just past the first frame and the 1 s wait, when the resolution has been decided but the
        // 15 s wait is still running.
        stepSeconds(1.1f);
        EXPECT_EQ(world->screen().resolutionRequests() - before, c.requests)
            << c.fps << " fps, width " << c.width;
        if (c.requests > 0) {
            EXPECT_EQ(world->screen().resolutionWidth(), c.resolution) << "width " << c.width;
        }
        // Runs on through the 15 s wait and into the loop, where no further request may come.
        stepSeconds(20);
        EXPECT_EQ(world->screen().resolutionRequests() - before, c.requests) << "once per level start";
    }
}
