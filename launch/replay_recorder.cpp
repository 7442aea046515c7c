/*
 * Gathers a launch's input frame by frame and hands out a finished record whenever the tracker
 * accepts the end of a run. Once installed, the recorder is both the world's RunObserver and the
 * watch on its input: watch() adds frames to m_launch, while the run callbacks mark where a run
 * starts and ends. The input is never cleared between runs, since each record has to replay the
 * launch from its first frame.
 */
#include "launch/replay_recorder.h"

#include "game/keys.h"
#include "platform/core/world.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"

namespace {
constexpr int kShopItems = 32;  // item numbers whose owned flag a record keeps
}  // namespace

std::vector<std::pair<std::string, int>> storedProgress(World& w) {
    // A stored number the game comes to depend on has to be listed here, or a replay will start
    // without it.
    std::vector<std::string> keys = {
        存档键::首次运行,     存档键::当前金币, 存档键::最高得分, 存档键::新手,     存档键::当前关卡,
        存档键::最高通关关卡, 存档键::静音,     存档键::目标FPS,  存档键::宽分辨率, 存档键::使用中小球,
        存档键::幽灵关闭,     存档键::减少动效, 存档键::大字};
    for (int i = 0; i < kShopItems; ++i) keys.push_back(存档键::商品状态(i));
    std::vector<std::pair<std::string, int>> stored;
    for (const auto& key : keys)
        if (const int v = w.store().getInt(key)) stored.emplace_back(key, v);
    return stored;
}

std::vector<std::pair<std::string, std::string>> storedTexts(World& w) {
    std::vector<std::pair<std::string, std::string>> stored;
    for (const char* key : {存档键::上次周期领奖时间})
        if (std::string v = w.store().getString(key); !v.empty()) stored.emplace_back(key, std::move(v));
    return stored;
}

ReplayRecorder& ReplayRecorder::install(World& w, std::string version, uint32_t seed, OnRun onRun) {
    auto recorder = std::make_unique<ReplayRecorder>(w, std::move(version), seed, std::move(onRun));
    // Taken before the pointer is moved away; the object stays where it is, owned by the world,
    // and the watch below refers to it.
    ReplayRecorder& r = *recorder;
    w.setService<RunObserver>(std::move(recorder));
    w.input().setWatch([&r](std::span<const InputEvent> events) { r.watch(events); });
    return r;
}

ReplayRecorder::ReplayRecorder(World& w, std::string version, uint32_t seed, OnRun onRun)
    : m_world(w), m_onRun(std::move(onRun)) {
    m_launch.version = std::move(version);
    m_launch.seed = seed;
    m_launch.stored = storedProgress(w);
    m_launch.storedTexts = storedTexts(w);
    // The clock is read before it is replaced, so the record and the frame clock begin at the same
    // moment.
    const LocalDateTime start = localClockOf(w).now();
    m_launch.clockStart = start.seconds;
    w.setService<LocalClock>(std::make_unique<FrameLocalClock>(w, start));
}

void ReplayRecorder::watch(std::span<const InputEvent> events) {
    const int width = m_world.screen().width(), height = m_world.screen().height();
    if (m_launch.width == 0) {  // the window sets the screen as it opens, before the first frame
        m_launch.width = m_screen[0] = width;
        m_launch.height = m_screen[1] = height;
    }
    // Comes before the early return so that it also runs on frames without input.
    m_endings.see();
    // A window resized or made full-screen moves the controls and the drag's scale with it.
    const bool resized = width != m_screen[0] || height != m_screen[1];
    if (events.empty() && !resized) return;
    ReplayFrame f{uint32_t(m_world.time().frameCount()), {events.begin(), events.end()}};
    if (resized) {
        f.width = m_screen[0] = width;
        f.height = m_screen[1] = height;
    }
    m_launch.input.push_back(std::move(f));
}

void ReplayRecorder::runStarted(int level, bool daily) {
    m_tracker.started(level, daily, uint32_t(m_world.time().frameCount()));
}

void ReplayRecorder::runEnded(RunOutcome outcome, int score) {
    // The tracker is asked first, so it learns of the end even when there is no callback.
    if (!m_tracker.ended(outcome, score, uint32_t(m_world.time().frameCount())) || !m_onRun) return;
    const RunTracker::Run& run = *m_tracker.run();
    // A copy, because the launch goes on and later runs need this input too.
    ReplayRecord r = m_launch;
    r.level = run.level;
    r.daily = run.daily;
    r.startFrame = run.start;
    r.endFrame = *run.end;
    r.ending = m_endings.endingOf(outcome);
    r.score = score;
    m_onRun(r);
}
