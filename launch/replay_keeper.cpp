/*
 * Stores replays as base64 text under two keys per level, last and best. A new record is encoded,
 * measured, compared with the kept best and then written in one batch.
 */
#include "launch/replay_keeper.h"

#include "game/keys.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace replay_keeper {
namespace {
bool beats(const ReplayRecord& r, const std::optional<std::string>& bytes) {
    if (!bytes) return true;
    const ReplayRead kept = decodeReplay(*bytes, r.version);
    if (!kept.record) return true;
    // The score decides first and fewer frames break a tie. An exact tie returns false, so the
    // older best stays.
    if (r.score != kept.record->score) return r.score > kept.record->score;
    return r.runFrames() < kept.record->runFrames();
}
}  // namespace

void keep(SettingsStore& store, Log& log, const ReplayRecord& r) {
    if (r.daily) return;  // the tower of the day is not its level's run: it keeps its own best
    const std::string bytes = encodeReplay(r);
    // Measured before base64, which adds about a third.
    if (bytes.size() > kMostBytes) {
        log.info("replay: the run of level " + std::to_string(r.level) + " takes " +
                 std::to_string(bytes.size() / 1024) +
                 " KB, over the 64 KB kept with the progress; not kept");
        return;
    }
    const bool best = beats(r, kept(store, r.level, true));
    const std::string text = toBase64(bytes);
    SettingsBatch batch;
    batch.setString(存档键::回放最近(r.level), text);
    if (best) batch.setString(存档键::回放最佳(r.level), text);
    store.commit(batch);
}

std::optional<std::string> kept(SettingsStore& store, int level, bool best) {
    const std::string text = store.getString(best ? 存档键::回放最佳(level) : 存档键::回放最近(level));
    // Empty text counts as nothing kept, which lets any run become the best.
    if (text.empty()) return std::nullopt;
    return fromBase64(text);
}
}  // namespace replay_keeper
