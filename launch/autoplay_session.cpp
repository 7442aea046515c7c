#include "launch/autoplay_session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "launch/replay_session.h"
#include "launch/run_ending.h"
#include "launch/run_watch.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_element.h"
#include "tower/difficulty.h"
#include "ui/tab_manager.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kStuckSeconds = 60.0f;  // a paused screen the player cannot leave in this long is stuck
}  // namespace

namespace {
// How a run ended, as a player would tell it: the top reached, a red segment touched, the ball
// dropped when the plate under it crumbled, the hazard caught up with it, the harness stopped it, or
// the game paused without a failure (a control under the finger), or the bot stalled below the
// layer where crumbling begins.
enum class Ending { won, trap, crumble, hazard, capped, paused, stalled };
constexpr const char* kEndingNames[] = {"won", "trap", "crumble", "hazard", "time cap", "paused", "stalled"};

struct RunResult {
    int score, record, crumbled, gems, coins;
    float seconds;
    Ending ending;
    bool stuck = false;  // no way from the paused screens into a run was found
};

[[nodiscard]] Ending endingOf(主逻辑& g, const FallWatch& fall) {
    if (g.m_本次已过关) return Ending::won;
    if (!g.m_失败界面 || !g.m_失败界面->isShown()) return Ending::paused;
    switch (failureCause(g, fall)) {
        case ReplayEnding::Crumble:
            return Ending::crumble;
        case ReplayEnding::Hazard:
            return Ending::hazard;
        default:
            return Ending::trap;
    }
}

// Steps until the running game pauses in failure or a win (or the cap), the autoplayer acting each
// frame.
RunResult playOneRun(World& w, Autoplayer& bot) {
    主逻辑& g = *主逻辑::m_唯一实例;
    while (g.暂停) {  // the start: through the menu's play control
        if (bot.pausedFor() > kStuckSeconds)
            return {0, g.m_最高得分, 0, 0, g.m_金币, 0, Ending::capped, true};
        bot.act();
        w.step(kFrameTime);
    }
    RunWatch watch(w.time().time());
    std::optional<Ending> stopped;
    FallWatch fall;
    while (!g.暂停) {
        const RunStop stop = watch.see(w.time().time(), g.m_本次最高得分, g.m_安全保护);
        if (stop != RunStop::none) stopped = stop == RunStop::stalled ? Ending::stalled : Ending::capped;
        if (stopped) {
            g.暂停游戏();
            g.m_控制面板切换管理->显隐(
                true);  // the harness ends the run as the pause panel's menu control does
            break;
        }
        fall.see(g.m_当前小球控制->transform().position().y);
        bot.act();
        w.step(kFrameTime);
    }
    return {g.m_本次最高得分,
            g.m_最高得分,
            g.m_本次破碎数,
            g.m_本次宝石数,
            g.m_金币,
            w.time().time() - g.m_本次开始时间,
            stopped ? *stopped : endingOf(g, fall)};
}

// The figures of a series of runs at one level: how far they climbed, how many won, how they ended.
struct Summary {
    int runs = 0, best = 0;
    long layers = 0;
    std::array<int, std::size(kEndingNames)> endings{};

    void add(const RunResult& r) {
        ++runs;
        best = std::max(best, r.score);
        layers += r.score;
        ++endings[size_t(r.ending)];
    }
    void print(int level, unsigned seed) const {
        const double n = runs > 0 ? double(runs) : 1.0;
        std::printf(
            "autoplay: %d runs at level %d, seed %u: mean layers climbed %.1f, best %d, won %d (%.0f%%)",
            runs, level, seed, double(layers) / n, best, endings[size_t(Ending::won)],
            100.0 * double(endings[size_t(Ending::won)]) / n);
        std::printf("; ended by trap %d, crumble %d, hazard %d, time cap %d, paused %d, stalled %d\n",
                    endings[size_t(Ending::trap)], endings[size_t(Ending::crumble)],
                    endings[size_t(Ending::hazard)], endings[size_t(Ending::capped)],
                    endings[size_t(Ending::paused)], endings[size_t(Ending::stalled)]);
    }
};
}  // namespace

int runAutoplay(const Options& given) {
    Options o = given;
    o.memoryStore = true;  // the autoplayer never touches the player's own progress
    auto w = makeGameWorld(o);
    if (o.level) w->store().setInt(存档键::当前关卡, std::clamp(*o.level - 1, 0, kHighestLevel));
    recordRuns(*w, o);
    w->loadScene("main");
    w->step(kFrameTime);
    auto bot = makeAutoplayer(*w, o);
    Summary summary;
    for (int i = 0; i < o.runs; ++i) {
        const RunResult r = playOneRun(*w, *bot);
        if (r.stuck) {
            std::printf("autoplay: stuck on a paused screen before run %d\n", i + 1);
            return 1;
        }
        summary.add(r);
        std::printf("run %d: score %d, record %d, %.1f s, %d plates crumbled, %d gems, %d coins, %s\n", i + 1,
                    r.score, r.record, r.seconds, r.crumbled, r.gems, r.coins,
                    kEndingNames[size_t(r.ending)]);
    }
    summary.print(主逻辑::m_唯一实例->m_当前关卡 + 1, o.seed);
    return 0;
}
