// Whole runs recorded and played again: a seeded run of the autoplayer, recorded as a launch
// records it, plays back in a fresh World to the same score, ending and frame, whether the drawn
// frames come at 30 or 60 a second; a record with one tap taken out does not; and the executable
// refuses a record of another version and a truncated one in one line; the kept best and last
// run of a level play by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "game/controller.h"
#include "game/keys.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "launch/replay_keeper.h"
#include "launch/replay_player.h"
#include "launch/replay_recorder.h"
#include "launch/replay_session.h"
#include "platform/core/frame_stepper.h"
#include "platform/core/world.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "support/scratch_path.h"

namespace {
struct Autoplay {
    int level;
    unsigned seed;
    int runs;  // the last run's record is played
    bool human;
    int resizeAt = 0;  // the frame the screen turns 720 x 1280, as a window made full-screen (0: never)
};

// The records of the runs the autoplayer plays in one launch, in the order they ended.
std::vector<ReplayRecord> record(const Autoplay& a) {
    Options o;
    o.autoplay = true;
    o.seed = a.seed;
    o.humanPlayer = a.human;
    auto w = makeGameWorld(o);
    w->store().setInt(存档键::当前关卡, a.level - 1);
    std::vector<ReplayRecord> records;
    ReplayRecorder::install(*w, replayVersion(), a.seed,
                            [&](const ReplayRecord& r) { records.push_back(r); });
    w->loadScene("main");
    auto bot = makeAutoplayer(*w, o);
    for (int f = 0; f < 60 * 60 * 20 && int(records.size()) < a.runs; ++f) {
        if (f == a.resizeAt && f > 0) w->screen().setSize(720, 1280);
        bot->act();
        w->step(FrameStepper::kFrame);
    }
    w.reset();
    主逻辑::m_唯一实例.reset();
    return records;
}

struct Played {
    bool matches;
    std::string verdict;
};

Played play(const ReplayRecord& r, int fps) {
    Options o;
    o.memoryStore = true;
    o.seed = r.seed;
    auto w = makeGameWorld(o);
    ReplayPlayer& player = ReplayPlayer::install(*w, r);
    w->loadScene("main");
    FrameStepper stepper;
    while (!player.finished()) stepper.advance(*w, 1.0f / float(fps));
    Played p{player.matches(), player.verdict()};
    w.reset();
    主逻辑::m_唯一实例.reset();
    return p;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return text;
}

// Runs the executable headless; its exit code, and what it printed to stderr (and to stdout).
int launch(const std::string& args, std::string& err, std::string* out = nullptr) {
    const auto errFile = scratchPath("replay-stderr.txt"), outFile = scratchPath("replay-stdout.txt");
    const std::string cmd = std::string(TOWERHOP_BINARY) + " --headless " + args + " >" + outFile.string() +
                            " 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    err = readAll(errFile);
    const std::string printed = readAll(outFile);
    if (out) *out = printed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Replay, ASeededRunPlaysBackToItsScoreEndingAndFrameAtThirtyAndSixtyFps) {
    for (const Autoplay a : {Autoplay{1, 7, 1, false}, Autoplay{100, 5, 1, false}, Autoplay{1, 3, 3, true},
                             Autoplay{2, 9, 1, true, 40}}) {
        const auto records = record(a);
        ASSERT_EQ(int(records.size()), a.runs) << "level " << a.level;
        const ReplayRecord& r = records.back();
        EXPECT_EQ(r.level, a.level);
        EXPECT_GT(r.runFrames(), 60u);
        for (int fps : {30, 60}) {
            const Played p = play(r, fps);
            EXPECT_TRUE(p.matches) << "level " << a.level << " seed " << a.seed << " at " << fps
                                   << " fps: " << p.verdict;
        }
    }
}

TEST(Replay, ARecordMissingOneTapEndsOtherwise) {
    // Level 2: on the first level's glass a missed tap can cost nothing at all.
    ReplayRecord r = record({2, 7, 1, false}).front();
    // The first press of the run goes, and with it the release that follows it.
    auto press = std::find_if(r.input.begin(), r.input.end(), [&](const ReplayFrame& f) {
        return f.frame > r.startFrame + 30 && f.events.front().kind == InputEvent::Kind::Press;
    });
    ASSERT_NE(press, r.input.end());
    press->events.clear();
    const Played p = play(r, 60);
    EXPECT_FALSE(p.matches) << p.verdict;
    EXPECT_NE(p.verdict.find("they differ"), std::string::npos) << p.verdict;
}

TEST(Replay, TheExecutableRefusesAnotherVersionAndATruncatedRecordInOneLine) {
    ReplayRecord r;
    r.width = 1080;
    r.height = 1920;
    r.level = 1;
    r.endFrame = 10;
    r.version = replayVersion() + ".1";
    const auto other = scratchPath("other.thr"), cut = scratchPath("cut.thr");
    std::ofstream(other, std::ios::binary) << encodeReplay(r);
    r.version = replayVersion();
    const std::string bytes = encodeReplay(r);
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    for (const Case& c : {Case{other, "not played"}, Case{cut, "truncated"}}) {
        std::string err;
        EXPECT_EQ(launch("--replay " + c.file.string(), err), 1) << c.file;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("replay: level"), std::string::npos) << "nothing is played";
    }
    std::filesystem::remove(other);
    std::filesystem::remove(cut);
}

TEST(Replay, TheRunsKeptWithTheProgressPlayByLevel) {
    const auto dir = scratchPath("kept-replays");
    std::filesystem::create_directories(dir);
    const auto records = record({1, 3, 2, true});
    ASSERT_EQ(records.size(), 2u);
    {
        Log log;
        SqliteStore store(dir / "settings.db", log);
        for (const ReplayRecord& r : records) replay_keeper::keep(store, log, r);
    }
    const bool firstIsBest =
        records[0].score > records[1].score ||
        (records[0].score == records[1].score && records[0].runFrames() <= records[1].runFrames());
    struct Case {
        const char* asked;
        const ReplayRecord& expected;
    };
    for (const Case& c :
         {Case{"best:1", firstIsBest ? records[0] : records[1]}, Case{"last:1", records[1]}}) {
        std::string err, out;
        EXPECT_EQ(launch("--data-dir " + dir.string() + " --replay " + c.asked, err, &out), 0)
            << c.asked << ": " << err;
        EXPECT_NE(out.find("the same"), std::string::npos) << out;
        EXPECT_NE(out.find("frame " + std::to_string(c.expected.runFrames()) + " of the run (recorded"),
                  std::string::npos)
            << c.asked << ": " << out;
    }
    std::string err;
    EXPECT_EQ(launch("--data-dir " + dir.string() + " --replay best:2", err), 1);
    EXPECT_NE(err.find("no best run of level 2 is kept"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}
