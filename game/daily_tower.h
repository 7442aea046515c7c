// game/daily_tower.h
// The tower of the day: every player on the same local date climbs the same tower. The date picks
// the seed of the level build and a level from 10 to 30 (a tower a regular player can win: traps on
// a third of its layers or fewer, no medium or hard plates); the build is the level choice's own,
// so a daily run is an ordinary run apart from where its best is kept. Only that best is stored, with
// its date: a new day's best replaces the last one, so the store holds one date at most.
#pragma once

#include <cstdint>

#include "platform/services/local_date_time.h"

class SettingsStore;

struct 每日塔楼 {
    static constexpr int kFirstLevel = 9;  // the lowest level a daily tower plays, 0-based (shown 10)
    static constexpr int kLevelSpan = 21;  // levels 10 to 30 as shown

    int 日期 = 0;       // the local date, YYYYMMDD
    uint32_t 种子 = 0;  // seeds the daily source of random numbers as the level starts
    int 关卡 = 0;       // the level whose record it builds, 0-based

    // The tower of the local date of t.
    [[nodiscard]] static 每日塔楼 当日(LocalDateTime t);
    // The local date of t as YYYYMMDD.
    [[nodiscard]] static int 日期数(LocalDateTime t);
    // The date's seed: FNV-1a (32 bits) of the eight digits YYYYMMDD, then the final mix of
    // MurmurHash3 so that neighbouring dates give unrelated seeds. Fixed for good: changing it
    // changes every player's tower.
    [[nodiscard]] static uint32_t 日期种子(int 日期);
    // Seconds from t to the next local midnight, when the next tower comes: (0, 86400].
    [[nodiscard]] static double 距下一座秒数(LocalDateTime t);

    // The best score of the date's tower, 0 when none is kept for that date.
    [[nodiscard]] static int 已存最佳(const SettingsStore& s, int 日期);
    // Keeps 得分 as the date's best when it beats what is kept (another date's best goes).
    static void 记录最佳(SettingsStore& s, int 日期, int 得分);
};
