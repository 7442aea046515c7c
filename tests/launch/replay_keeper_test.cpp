// The runs kept with the progress: the last run of a level always, the best one only when beaten,
// none over the size cap, and a continued run counted by its final end.
#include <gtest/gtest.h>

#include "launch/replay_keeper.h"
#include "launch/run_tracker.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"

namespace {
ReplayRecord run(int level, int score, uint32_t frames, int inputFrames = 1) {
    ReplayRecord r;
    r.version = "9";
    r.width = r.height = 100;
    r.level = level;
    r.score = score;
    r.startFrame = 10;
    r.endFrame = 10 + frames;
    for (int i = 0; i < inputFrames; ++i)
        r.input.push_back(
            {uint32_t(i + 1), {{InputEvent::Kind::Press, {float(i % 997), float(i % 991) + 0.3f}}}});
    return r;
}

int keptScore(MemoryStore& s, int level, bool best) {
    const auto bytes = replay_keeper::kept(s, level, best);
    if (!bytes) return -1;
    const auto read = decodeReplay(*bytes, "9");
    return read.record ? read.record->score * 100000 + int(read.record->runFrames()) : -2;
}
}  // namespace

TEST(ReplayKeeper, KeepsTheLastRunAndTheBestByScoreThenFewerFrames) {
    struct Case {
        int score;
        uint32_t frames;
        int best, last;  // score * 100000 + frames of the kept ones after this run
    };
    MemoryStore s;
    Log log;
    const Case cases[] = {
        {20, 900, 2000900, 2000900},  // the first run is both
        {15, 100, 2000900, 1500100},  // lower: the last only
        {20, 950, 2000900, 2000950},  // as high, slower: not the best
        {20, 800, 2000800, 2000800},  // as high, faster: the best
        {30, 5000, 3005000, 3005000},
    };
    for (const Case& c : cases) {
        replay_keeper::keep(s, log, run(3, c.score, c.frames));
        EXPECT_EQ(keptScore(s, 3, true), c.best) << "after score " << c.score << " in " << c.frames;
        EXPECT_EQ(keptScore(s, 3, false), c.last) << "after score " << c.score << " in " << c.frames;
    }
    EXPECT_EQ(keptScore(s, 4, true), -1) << "levels are kept apart";
}

TEST(ReplayKeeper, ARunOverTheCapOrOfTheDailyTowerIsNotKeptAndAnUnreadableBestIsReplaced) {
    MemoryStore s;
    Log log;
    replay_keeper::keep(s, log, run(1, 5, 100));
    replay_keeper::keep(s, log, run(1, 50, 100, 40000));
    EXPECT_EQ(keptScore(s, 1, true), 500100) << "the long record is not kept";
    EXPECT_EQ(keptScore(s, 1, false), 500100);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("not kept"), std::string::npos);

    ReplayRecord daily = run(1, 99, 10);
    daily.daily = true;
    replay_keeper::keep(s, log, daily);
    EXPECT_EQ(keptScore(s, 1, false), 500100) << "the tower of the day is not the level's run";

    s.setString("回放最佳1", "not base64!");
    replay_keeper::keep(s, log, run(1, 1, 100));
    EXPECT_EQ(keptScore(s, 1, true), 100100);
}

TEST(RunTracker, AContinueReopensOnlyAFailedRunAndEachRunEndsOnce) {
    RunTracker t;
    EXPECT_FALSE(t.ended(RunOutcome::Failed, 3, 5)) << "no run yet";
    t.started(2, false, 10);
    EXPECT_TRUE(t.ended(RunOutcome::Failed, 7, 50));
    EXPECT_FALSE(t.ended(RunOutcome::Failed, 7, 60)) << "a second failure presentation is not news";
    t.continued();
    EXPECT_TRUE(t.ended(RunOutcome::Won, 12, 90)) << "a continued run ends again";
    EXPECT_EQ(*t.run()->end, 90u);
    t.continued();
    EXPECT_TRUE(t.run()->end) << "a won run stays won";
    t.started(2, true, 100);
    EXPECT_FALSE(t.run()->end);
    EXPECT_EQ(t.run()->start, 100u);
    EXPECT_TRUE(t.run()->daily);
}
