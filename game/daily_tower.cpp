// The tower of the day: its seed and level from the date, its best kept per date, and the
// controller's steps that start and leave a daily run.
#include "game/daily_tower.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "game/controller.h"
#include "game/daily_random.h"
#include "game/keys.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr double kDay = 86400.0;  // seconds in a local day
}  // namespace

int 每日塔楼::日期数(LocalDateTime t) {
    namespace ch = std::chrono;
    const ch::sys_days day{ch::days(static_cast<long long>(std::floor(t.seconds / kDay)))};
    const ch::year_month_day ymd{day};
    return int(ymd.year()) * 10000 + int(unsigned(ymd.month())) * 100 + int(unsigned(ymd.day()));
}

uint32_t 每日塔楼::日期种子(int 日期) {
    const std::string digits = std::to_string(日期);
    uint32_t h = 2166136261u;
    for (const char c : digits) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

每日塔楼 每日塔楼::当日(LocalDateTime t) {
    每日塔楼 d;
    d.日期 = 日期数(t);
    d.种子 = 日期种子(d.日期);
    d.关卡 = kFirstLevel + int((d.种子 >> 8) % uint32_t(kLevelSpan));
    return d;
}

double 每日塔楼::距下一座秒数(LocalDateTime t) {
    return (std::floor(t.seconds / kDay) + 1) * kDay - t.seconds;
}

int 每日塔楼::已存最佳(const SettingsStore& s, int 日期) {
    return s.getInt(存档键::每日最佳日期) == 日期 ? s.getInt(存档键::每日最佳) : 0;
}

void 每日塔楼::记录最佳(SettingsStore& s, int 日期, int 得分) {
    if (得分 <= 已存最佳(s, 日期)) return;
    SettingsBatch b;
    b.setInt(存档键::每日最佳日期, 日期).setInt(存档键::每日最佳, 得分);
    s.commit(b);
}

void 主逻辑::开始每日塔楼() {
    m_每日塔楼 = 每日塔楼::当日(localClockOf(world()).now());
    重新游戏();
}

// The level choice is the player's again; the bar between the badges shows that level's climb,
// which a daily run has not made.
void 主逻辑::离开每日塔楼() {
    if (!m_每日塔楼) return;
    m_每日塔楼.reset();
    if (m_进度条) m_进度条->setSize(Vec2(0, m_进度条->size().y));
    if (m_关卡文本当前) m_关卡文本当前->text = std::to_string(m_当前关卡 + 1);
    if (m_关卡文本下个) m_关卡文本下个->text = std::to_string(m_当前关卡 + 2);
}

// A daily run started before midnight and restarted after it plays the new day's tower: the
// day's source goes in before the level start's first draw, and every build of the game draws the
// same numbers from it.
void 主逻辑::每日塔楼开局() {
    if (!m_每日塔楼) return;
    m_每日塔楼 = 每日塔楼::当日(localClockOf(world()).now());
    random().setSource(std::make_unique<每日随机源>(m_每日塔楼->种子));
}

int 主逻辑::本局关卡() const {
    return m_每日塔楼 ? m_每日塔楼->关卡 : m_当前关卡;
}

void 主逻辑::记录每日最佳() {
    if (m_每日塔楼) 每日塔楼::记录最佳(store(), m_每日塔楼->日期, m_本次最高得分);
}
