#include "launch/replay_session.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "launch/exit_code.h"
#include "launch/game_world.h"
#include "launch/identity.h"
#include "launch/options.h"
#include "launch/replay_keeper.h"
#include "launch/replay_player.h"
#include "launch/replay_recorder.h"
#include "launch/session.h"
#include "platform/app/window_app.h"
#include "platform/core/frame_stepper.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "tower/difficulty.h"

#ifndef TOWERHOP_VERSION
#error "the build sets TOWERHOP_VERSION, the one version of the game"
#endif

namespace {
bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush();
}

// "best:N" or "last:N" with N a level: the level, and whether the best one is meant.
std::optional<std::pair<int, bool>> keptName(const std::string& asked) {
    const bool best = asked.rfind("best:", 0) == 0;
    if (!best && asked.rfind("last:", 0) != 0) return std::nullopt;
    int level = 0;
    const char* end = asked.data() + asked.size();
    auto [p, ec] = std::from_chars(asked.data() + 5, end, level);
    if (ec != std::errc() || p != end) return std::nullopt;
    return std::pair{level, best};
}

// A kept replay's bytes from the player's progress, which is only read, never moved or changed.
std::optional<std::string> keptReplay(const Options& o, int level, bool best, std::string& why) {
    if (level < 1 || level > kHighestLevel + 1) {
        why = "no level " + std::to_string(level) + " (levels are 1 to " + std::to_string(kHighestLevel + 1) +
              ")";
        return std::nullopt;
    }
    const auto dir = o.dataDir.empty() ? SqliteStore::defaultDataDir(kTowerhopIdentity.dataFolder)
                                       : std::filesystem::path(o.dataDir);
    if (dir.empty() && !o.memoryStore) {
        why = "no folder for the settings (HOME is not set): give one with --data-dir";
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (!o.memoryStore) {
        Log quiet;  // a missing or locked file simply keeps no replay
        SqliteStoreConfig config;
        config.readOnly = true;
        SqliteStore store(dir / "settings.db", quiet, config);
        bytes = replay_keeper::kept(store, level, best);
    }
    if (!bytes)
        why = std::string("no ") + (best ? "best" : "last") + " run of level " + std::to_string(level) +
              " is kept";
    return bytes;
}

// The replay's bytes, from its file or from the kept ones of the player's progress.
std::optional<std::string> loadReplay(const Options& o, std::string& why) {
    if (const auto kept = keptName(o.replay)) return keptReplay(o, kept->first, kept->second, why);
    std::ifstream in(o.replay, std::ios::binary);
    std::ostringstream bytes;
    if (!in || !(bytes << in.rdbuf())) {
        why = "cannot read the replay '" + o.replay + "'";
        return std::nullopt;
    }
    return bytes.str();
}

std::unique_ptr<World> playbackWorld(const Options& o, const ReplayRecord& r, ReplayPlayer*& player) {
    Options p = o;
    p.memoryStore = true;  // a replay keeps nothing
    p.seed = r.seed;
    p.width = r.width;
    p.height = r.height;
    auto w = makeGameWorld(p);
    player = &ReplayPlayer::install(*w, r);
    return w;
}

int verdict(const ReplayPlayer& player) {
    std::printf("%s\n", player.verdict().c_str());
    return toProcessCode(player.matches() ? ExitCode::Ok : ExitCode::Failed);
}

int playHeadless(const Options& o, const ReplayRecord& r) {
    ReplayPlayer* player = nullptr;
    auto w = playbackWorld(o, r, player);
    w->loadScene("main");
    FrameStepper stepper;
    while (!player->finished()) stepper.advance(*w, 1.0f / float(o.fps));
    return verdict(*player);
}

int playWindowed(const Options& o, const ReplayRecord& r) {
    ReplayPlayer* player = nullptr;
    auto w = playbackWorld(o, r, player);
    WindowConfig config;
    config.title = kTowerhopIdentity.title;
    config.width = r.width;  // the recorded pointer's pixels are the recorded screen's
    config.height = r.height;
    config.finished = [player](World&) { return player->finished(); };
    // The launch before the run (the menu, earlier runs) plays unseen, at once: the window opens
    // on the frame before the run starts. Nothing the window does between frames changes the game,
    // so these frames are the same whether drawn or not.
    config.onReady = [&r](World& world) {
        while (world.time().frameCount() + 1 < r.startFrame) world.step(FrameStepper::kFrame);
    };
    std::string err;
    const WindowResult result = runWindowed(*w, config, err);
    if (result == WindowResult::NoWindow) {
        std::printf("window: %s; playing headless instead\n", err.c_str());
        return playHeadless(o, r);
    }
    return verdict(*player);
}
}  // namespace

std::string replayVersion() {
    return TOWERHOP_VERSION;
}

void recordRuns(World& w, const Options& o) {
    // A developer's timed failure is no input: a launch that has one could not be played again.
    if (o.failAfter > 0) return;
    ReplayRecorder::install(w, replayVersion(), o.seed, [&w, file = o.record](const ReplayRecord& r) {
        replay_keeper::keep(w.store(), w.log(), r);
        if (file.empty()) return;
        const std::string bytes = encodeReplay(r);
        if (writeFile(file, bytes))
            std::printf("replay: the run of level %d (score %d, %s) written to %s, %zu bytes\n", r.level,
                        r.score, endingName(r.ending), file.c_str(), bytes.size());
        else
            std::fprintf(stderr, "towerhop: could not write the replay to %s\n", file.c_str());
    });
}

int runReplay(const Options& o) {
    std::string why;
    const auto bytes = loadReplay(o, why);
    if (!bytes) {
        std::fprintf(stderr, "towerhop: %s\n", why.c_str());
        return toProcessCode(ExitCode::Failed);
    }
    const ReplayRead read = decodeReplay(*bytes, replayVersion());
    if (!read.record) {
        std::fprintf(stderr, "towerhop: replay '%s': %s\n", o.replay.c_str(), read.why.c_str());
        return toProcessCode(ExitCode::Failed);
    }
    const bool windowed = !o.headless && hasDisplay();
    return windowed ? playWindowed(o, *read.record) : playHeadless(o, *read.record);
}
