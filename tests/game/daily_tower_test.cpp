// The tower of the day: one tower for every launch on a local date and another the next day, a
// level a regular player can win, its best kept per date apart from the level progress, and the
// control's countdown to the next tower, read from the clock as the menu stays up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ball/ball.h"
#include "game/daily_panel.h"
#include "game/daily_random.h"
#include "game/daily_tower.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "support/launched_game.h"
#include "tower/plate.h"

namespace {
LocalDateTime at(const char* text) {
    return *parseLocalDateTime(text);
}

// A launch whose local clock a test sets.
struct DailyGame : LaunchedGame {
    explicit DailyGame(const char* now) {
        auto settable = std::make_unique<SettableLocalClock>(at(now));
        clock = settable.get();
        world->setService<LocalClock>(std::move(settable));
    }
    // Each plate of the tower as (template name, heading in tenths of a degree), top down.
    [[nodiscard]] std::vector<std::pair<std::string, int>> layout() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& p : g->m_生成层板列表)
            if (p)
                out.emplace_back(p->object().name(),
                                 int(std::lround(p->transform().localEulerAngles().y * 10)));
        return out;
    }
    std::string text(const char* name) { return named<Text>(name).text; }
    SettableLocalClock* clock = nullptr;
};

// The tower the daily control builds in a launch of its own: its own random numbers (every player's
// differ) and its own time on the menu.
std::vector<std::pair<std::string, int>> dailyLayout(const char* now, uint32_t launchSeed,
                                                     int* level = nullptr) {
    DailyGame t(now);
    t.world->random().seed(launchSeed);
    t.step(20 + int(launchSeed % 7));
    t.tapControl(场景物体::每日塔楼按钮);
    t.step(3);
    EXPECT_FALSE(t.g->暂停) << now << ": the daily control starts a run";
    if (level) *level = t.g->本局关卡();
    return t.layout();
}
}  // namespace

// Two launches on one date, hours apart and after different menus, climb the same plates; the
// next date's tower is another.
TEST(DailyTower, OneTowerForADateAndAnotherTheNextDay) {
    int morning = 0, evening = 0, nextDay = 0;
    const auto a = dailyLayout("2027-01-03 08:05:00", 11, &morning);
    const auto b = dailyLayout("2027-01-03 23:59:00", 4242, &evening);
    const auto c = dailyLayout("2027-01-04 00:00:10", 11, &nextDay);
    ASSERT_GT(a.size(), 10u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(morning, evening);
    EXPECT_NE(a, c);
}

// The seed and level come from the date through a fixed hash (FNV-1a of "YYYYMMDD", then
// MurmurHash3's final mix): these values are every player's, and a change of them changes the
// tower players share. Over a year every level from 10 to 30 comes up and no other.
TEST(DailyTower, TheDatePicksAFixedSeedAndALevelFromTenToThirty) {
    struct Case {
        const char* now;
        int date;
        uint32_t seed;
        int shownLevel;
    };
    for (auto c : {Case{"2027-01-03 00:00:00", 20270103, 1762400583u, 20},
                   Case{"2027-01-04 23:59:59", 20270104, 1603277242u, 23},
                   Case{"2028-12-31 12:00:00", 20281231, 4210266810u, 25}}) {
        const 每日塔楼 d = 每日塔楼::当日(at(c.now));
        EXPECT_EQ(d.日期, c.date) << c.now;
        EXPECT_EQ(d.种子, c.seed) << c.now;
        EXPECT_EQ(d.关卡 + 1, c.shownLevel) << c.now;
    }
    std::set<int> levels;
    LocalDateTime day = at("2027-01-01 00:00:00");
    for (int i = 0; i < 365; ++i, day.seconds += 86400) levels.insert(每日塔楼::当日(day).关卡 + 1);
    EXPECT_EQ(*levels.begin(), 10);
    EXPECT_EQ(*levels.rbegin(), 30);
    EXPECT_EQ(levels.size(), 21u);
}

// The day's draws come from the Mersenne twister's output, which the language fixes, by the
// source's own rule, never a library's distribution: these are the draws of 2027-01-03's seed on
// any build (worked out apart from the game's code).
TEST(DailyTower, ItsRandomNumbersAreTheSameOnEveryLibrary) {
    每日随机源 r(1762400583u);
    EXPECT_EQ(r.rangeInt(0, 10), 1);
    EXPECT_EQ(r.rangeInt(-9, 9), -9);
    EXPECT_FLOAT_EQ(r.rangeFloat(-9, 9), float(-9.0 + 18.0 * 161964.0 / 16777216.0));
    EXPECT_EQ(r.rangeInt(0, 3), 0);
}

// A daily run's best is the date's: a win keeps it, opens no level and leaves the level choice
// where the player put it; the control shows it, and the next day starts from nothing while the
// menu stays up.
TEST(DailyTower, ItsBestIsKeptPerDateApartFromTheLevelProgress) {
    DailyGame t("2027-01-03 22:00:00");
    SettingsStore& s = t.world->store();
    s.setInt(存档键::最高通关关卡, 3);
    t.tapControl("下一关按钮");
    t.tapControl("下一关按钮");
    ASSERT_EQ(t.g->m_当前关卡, 2);
    t.tapControl(场景物体::每日塔楼按钮);
    t.step(3);
    ASSERT_EQ(t.g->本局关卡(), 每日塔楼::当日(at("2027-01-03 22:00:00")).关卡);
    EXPECT_EQ(t.text("关卡文本当前"), std::to_string(t.g->本局关卡() + 1)) << "the HUD says the level played";

    // The ball climbs most of the tower, then wins it.
    const int layers = t.g->m_当前难度配置->总数();
    t.g->m_当前小球控制->transform().setPosition(
        Vec3(-0.585f, t.g->m_层偏移 - float(layers / 3) * t.g->m_层高, -1.435f));
    t.step();
    const int best = t.g->m_本次最高得分;
    ASSERT_GT(best, layers / 2);
    t.g->过关表现();
    t.step(20);
    EXPECT_EQ(每日塔楼::已存最佳(s, 20270103), best);
    EXPECT_EQ(s.getInt(存档键::最高通关关卡), 3) << "a daily win opens no level";
    EXPECT_EQ(s.getInt(存档键::当前关卡), 2);
    EXPECT_FALSE(t.world->find(场景物体::过关下一关按钮)) << "the tower of the day has no next level";

    t.tapControl(场景物体::过关菜单按钮);
    t.step(20);
    EXPECT_EQ(t.g->m_当前关卡, 2);
    EXPECT_EQ(t.text("关卡文本选关"), "3");
    EXPECT_EQ(t.text("今日最佳"), "Today's best " + std::to_string(best));
    t.g->m_本次最高得分 = 0;

    t.clock->set(at("2027-01-04 00:00:30"));
    t.step();
    EXPECT_EQ(t.text("今日最佳"), "Today's best 0") << "midnight passed with the menu up";
    EXPECT_EQ(t.text("每日倒计时"), "Next in 24 h 0 min");
    每日塔楼::记录最佳(s, 20270104, 7);
    EXPECT_EQ(每日塔楼::已存最佳(s, 20270104), 7);
    EXPECT_EQ(每日塔楼::已存最佳(s, 20270103), 0) << "one date is kept at a time";
    每日塔楼::记录最佳(s, 20270104, 5);
    EXPECT_EQ(每日塔楼::已存最佳(s, 20270104), 7) << "a lower score keeps the best";

    t.tapControl(场景物体::开始游戏按钮);
    t.step(3);
    EXPECT_EQ(t.g->本局关卡(), 2) << "the play control plays the chosen level again";
}

// The countdown in whole minutes, rounded up, with the hours while one or more is left.
TEST(DailyTower, TheCountdownToTheNextTower) {
    struct Case {
        const char* now;
        const char* english;
        const char* chinese;
    };
    const Case cases[]{
        {"2027-01-03 00:00:00", "Next in 24 h 0 min", "距下一座 24 小时 0 分"},
        {"2027-01-03 18:48:00", "Next in 5 h 12 min", "距下一座 5 小时 12 分"},
        {"2027-01-03 18:47:59", "Next in 5 h 13 min", "距下一座 5 小时 13 分"},
        {"2027-01-03 23:00:00", "Next in 1 h 0 min", "距下一座 1 小时 0 分"},
        {"2027-01-03 23:15:01", "Next in 45 min", "距下一座 45 分"},
        {"2027-01-03 23:59:59", "Next in 1 min", "距下一座 1 分"},
    };
    DailyGame t("2027-01-03 12:00:00");
    for (const char* language : {"英文", "中文"}) {
        t.g->m_当前语言本地化控制->切换语言(language);
        for (const auto& c : cases) {
            t.clock->set(at(c.now));
            t.step();
            EXPECT_EQ(t.text("每日倒计时"), std::string(language) == "英文" ? c.english : c.chinese) << c.now;
        }
    }
}
