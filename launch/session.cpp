#include "launch/session.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "launch/outbox_report.h"
#include "ball/gem.h"
#include "content/scene_parts.h"
#include "launch/autoplay_session.h"
#include "launch/autoplayer.h"
#include "launch/exit_code.h"
#include "launch/game_world.h"
#include "launch/identity.h"
#include "game/controller.h"
#include "game/device_choices.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "launch/options.h"
#include "launch/replay_session.h"
#include "launch/process_memory.h"
#include "platform/app/window_app.h"
#include "platform/core/world.h"
#include "platform/services/text_resource.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/ui/ui_element.h"
#include "tower/difficulty.h"
#include "tower/plate.h"

// A variable that is set but empty counts as no display. A true result only means that one is
// named; opening the window can still fail, which runSession handles after runWindowed.
bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (wl && *wl);
}

namespace {
// A fixed step ties game time to the frame count, not to the machine's speed: 600 frames make
// about 10 seconds.
constexpr float kFrameTime = 1.0f / 60.0f;

void startRun(主逻辑& g) {
    g.重新游戏();
}

// Needs a World whose main scene is not loaded yet, because it loads the scene itself. Logged
// errors are counted and the first is shown, but they don't change the exit code.
int runHeadless(World& w, const Options& o) {
    w.loadScene("main");
    bool started = false;
    for (int f = 0; f < o.frames; ++f) {
        w.step(kFrameTime);
        if (o.play && !started) {
            if (auto* g = 主逻辑::m_唯一实例.get()) startRun(*g);
            started = true;
        }
    }
    auto* g = 主逻辑::m_唯一实例.get();
    std::printf("headless: %d frames, %.2f s of game time, %zu objects\n", o.frames, w.time().time(),
                w.objectCount());
    if (g) {
        std::printf("game: %s, score %d, best of run %d, record %d, coins %d, energy %.2f\n",
                    g->暂停 ? "paused" : "running", g->m_当前得分, g->m_本次最高得分, g->m_最高得分,
                    g->m_金币, g->m_跳跃能量);
        std::printf("%s\n", towerSummary(w).c_str());
        if (auto* l = g->m_当前语言本地化控制.get())
            std::printf("texts: %zu static entries in %s\n", l->m_当前语言配置.size(),
                        l->m_文本资源 ? l->m_文本资源->name.c_str() : "no resource");
    }
    std::printf("memory: peak %.1f MB resident\n", peakResidentMegabytes());
    int errors = 0;
    for (const auto& l : w.log().lines()) errors += l.level == Log::Level::Error;
    if (errors > 0)
        std::printf("log: %d error lines (the first: %s)\n", errors, [&] {
            for (const auto& l : w.log().lines())
                if (l.level == Log::Level::Error) return l.text.c_str();
            return "";
        }());
    return toProcessCode(ExitCode::Ok);
}
}  // namespace

std::string towerSummary(World& w) {
    auto* g = 主逻辑::m_唯一实例.get();
    if (!g) return "tower: no controller";
    int plates = 0, visible = 0, gems = 0;
    // Entries whose owner object is gone are skipped, so plates can be lower than the length of
    // the list.
    for (const auto& p : g->m_生成层板列表) {
        SceneObject* o = p.ownerObject();
        if (!o) continue;
        ++plates;
        visible += o->activeSelf();
        std::vector<能量道具*> found;
        o->getComponentsInChildren(found, true);
        gems += int(found.size());
    }
    int decorations = 0;
    for (const auto& d : g->m_生成层板装饰物列表) decorations += bool(d);
    // Comes from the difficulty settings, not from the list, so it can differ from the number of
    // plates; 0 when no difficulty is set.
    const int layers = g->m_当前难度配置 ? g->m_当前难度配置->总数() : 0;
    (void)w;
    return fmt::format("tower: {} layers, {} plates listed, {} visible, {} decorations, {} gems", layers,
                       plates, visible, decorations, gems);
}

namespace {
// The width the player chose in the settings tab (or --resolution for this run), 0 when none is
// stored: the window then chooses by what the frames cost.
int chosenTargetWidth(World& w) {
    const int width = w.store().getInt(存档键::宽分辨率);
    return 设备选项::可选(设备选项::宽分辨率, width) ? width : 0;
}

// Counts the runs that have ended, however they ended: each time the game pauses after a stretch
// of play (a trap, the crumble, the hazard, the top reached).
class RunEnds {
public:
    void see(const 主逻辑* g) {
        const bool running = g && !g->暂停;
        if (m_running && !running) ++m_ended;
        m_running = running;
    }
    [[nodiscard]] int ended() const { return m_ended; }

private:
    bool m_running = false;
    int m_ended = 0;
};

// The developer's quick failure: the scene's failure animation, started once a stretch of play has
// lasted the given time (a restart or a continue starts a new stretch).
void failWhenDue(主逻辑& g, float now, float after, float& runningSince) {
    // runningSince holds -1 while paused, then the time the stretch began. With after at 5 and a
    // start at 12.0, the failure comes on the first frame at 17.0 or later.
    if (g.暂停) {
        runningSince = -1;
        return;
    }
    if (runningSince < 0) runningSince = now;
    if (now - runningSince < after) return;
    g.玩家失败();
    // A start time this far ahead makes now - runningSince hugely negative, so the test above
    // keeps returning until a pause puts -1 back.
    runningSince = 1e30f;  // once per stretch
}
}  // namespace

namespace {
// A screenshot never replaces a file unless asked to, and never writes through a link, which could
// point anywhere.
bool screenshotPathUsable(const Options& o, std::string& why) {
    struct stat st {};
    if (::lstat(o.screenshot.c_str(), &st) != 0) return true;
    if (S_ISLNK(st.st_mode))
        why = "--screenshot " + o.screenshot + " is a link; a screenshot is never written through one";
    else if (!o.force)
        why = "--screenshot " + o.screenshot + " already exists; add --force to replace it";
    else if (!S_ISREG(st.st_mode))
        why = "--screenshot " + o.screenshot + " is not a regular file; it is left as it is";
    return why.empty();
}

// The developer's export of the static language table to a named file: the scene's localisation
// controller writes it the way its own export does, to the path the setting names for this run.
int exportTexts(World& w, const std::string& file) {
    w.loadScene("main");
    w.step(kFrameTime);
    auto* g = 主逻辑::m_唯一实例.get();
    if (!g || !g->m_当前语言本地化控制) return 1;
    // The store may be the player's own settings file, so the old path is kept and put back once
    // the export has used the new one.
    const std::string before = w.store().getString(语言本地化控制::kExportPathKey);
    w.store().setString(语言本地化控制::kExportPathKey, file);
    g->m_当前语言本地化控制->保存到文本();
    w.store().setString(语言本地化控制::kExportPathKey, before);
    std::printf("texts: the static language table written to %s\n", file.c_str());
    return 0;
}
}  // namespace

int runSession(const Options& o) {
    if (!o.replay.empty()) return runReplay(o);
    if (!o.memoryStore && !o.autoplay && o.dataDir.empty() &&
        SqliteStore::defaultDataDir(kTowerhopIdentity.dataFolder).empty()) {
        std::fprintf(stderr,
                     "towerhop: no folder for the settings: HOME is not set and XDG_DATA_HOME is not an "
                     "absolute path (give one with --data-dir, or keep nothing with --memory-store)\n");
        return toProcessCode(ExitCode::BadCommandLine);
    }
    if (std::string why; !o.screenshot.empty() && !screenshotPathUsable(o, why)) {
        std::fprintf(stderr, "towerhop: %s\n", why.c_str());
        return toProcessCode(ExitCode::BadCommandLine);
    }
    const bool windowed = !o.headless && hasDisplay();
    if (o.autoplay && !windowed && !o.events) return runAutoplay(o);
    if (!o.screenshot.empty() && !windowed && !o.events) {
        std::fprintf(stderr, "towerhop: --screenshot needs the window, and no display was found\n");
        return 2;
    }
    auto w = makeGameWorld(o);
    if (o.events) return printEventOutbox(*w);
    if (o.resolution) w->store().setInt(存档键::宽分辨率, o.resolution);  // a store that keeps nothing
    if (!o.exportTexts.empty()) return exportTexts(*w, o.exportTexts);
    recordRuns(*w, o);
    if (windowed) {
        std::printf("window: opening the game (close the window to quit)\n");
        WindowConfig config;
        config.title = kTowerhopIdentity.title;
        if (o.sizeGiven) {
            config.width = o.width;
            config.height = o.height;
        }
        config.maxFrames = o.framesGiven ? o.frames : 0;
        config.screenshot = o.screenshot;
        config.chosenTargetWidth = chosenTargetWidth;
        bool started = false;
        std::unique_ptr<Autoplayer> autoplayer;
        if (o.autoplay) autoplayer = makeAutoplayer(*w, o);
        RunEnds runEnds;
        if (autoplayer && o.runsGiven)  // the window closes once the last of the runs has ended
            config.finished = [&](World&) { return runEnds.ended() >= o.runs; };
        float runningSince = -1;  // game time the current stretch of play began, -1 while paused
        config.onFrame = [&](World& world, int) {
            if (autoplayer) autoplayer->act();
            runEnds.see(主逻辑::m_唯一实例.get());
            if (auto* g = 主逻辑::m_唯一实例.get(); g && o.failAfter > 0)
                failWhenDue(*g, world.time().time(), o.failAfter, runningSince);
            if (o.play && !started) {
                if (auto* g = 主逻辑::m_唯一实例.get()) startRun(*g);
                started = true;
            }
        };
        std::string err;
        const WindowResult result = runWindowed(*w, config, err);
        if (autoplayer)
            std::printf("autoplay: %d runs started from the menu, %d ended\n", autoplayer->runsStarted(),
                        runEnds.ended());
        if (result == WindowResult::NoWindow) {
            std::printf("window: %s; running headless instead\n", err.c_str());
            w.reset();  // the launch's hold on the settings file passes to the headless world
            auto headless = makeGameWorld(o);
            recordRuns(*headless, o);
            return runHeadless(*headless, o);
        }
        if (result == WindowResult::ScreenshotFailed) {
            std::fprintf(stderr, "towerhop: %s\n", err.c_str());
            return toProcessCode(ExitCode::Failed);
        }
        return toProcessCode(ExitCode::Ok);
    }
    std::printf("headless: %s; running %d frames\n", o.headless ? "as asked" : "no display found", o.frames);
    return runHeadless(*w, o);
}
