/*
 * Keeps the game's texts in one language: a static table parsed from a text resource, a dynamic
 * table copied from the constant array below, and {0} patterns that are looked up afresh at each
 * call and so need no rebuilding. A switch of language empties both tables, fills them again,
 * relabels the scene's texts and only then fires its event, so listeners read finished tables.
 */
#include "localisation/localisation_control.h"

#include <array>
#include <memory>
#include <fmt/format.h>

#include "game/controller.h"
#include "localisation/language_choice.h"
#include "localisation/text_by_key.h"
#include "localisation/text_format.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/text_files.h"
#include "platform/services/text_resource.h"
#include "platform/store/settings_store.h"

namespace {
struct 内置文本 {
    const char* key;
    const char* 中文;
    const char* 英文;
};

// The game's own texts, in the order they are added.
constexpr std::array<内置文本, 24> k内置文本{{
    {"游戏失败", "游戏失败", "Failure"},
    {"成功过关", "成功过关", "Win"},
    {"悠悠球", "悠悠球", "Yo Yo"},
    {"西瓜", "西瓜", "Watermelon"},
    {"乒乓球", "乒乓球", "Table tennis"},
    {"水宝", "水宝", "Waterball"},
    {"鸡蛋", "鸡蛋", "Egg"},
    {"普通球", "普通球", "Red ball"},
    {"篮球", "篮球", "Basketball"},
    {"足球", "足球", "Football"},
    {"保龄球", "保龄球", "Bowling"},
    {"排球", "排球", "Volleyball"},
    {"羽毛球", "羽毛球", "Badminton"},
    {"南瓜", "南瓜", "Pumpkin"},
    {"包子", "包子", "Baozi"},
    {"奶酪", "奶酪", "Cheese"},
    {"杯子", "杯子", "Cup"},
    {"果冻", "果冻", "Jelly"},
    {"苹果", "苹果", "Apple"},
    {"网状球", "网状球", "Gird Ball"},
    {"鹅卵石", "鹅卵石", "Pebble"},
    {"本次得分", "本次得分: ", "Score: "},
    {"已经领取", "已经领取", "Received"},
    {"打开宝箱领取礼物", "打开宝箱领取礼物", "Receive gifts"},
}};

// Texts the game's code fills in at run time, each with a {0} where the value goes.
constexpr std::array<内置文本, 9> k填写文本{{
    {"倒计时", "{0} 秒", "{0} s"},
    {"失败提示", "你的得分超过了 {0}% 的玩家", "Your score beats {0}% of players"},
    {"关卡锁定", "通关第 {0} 关即可开启下一关", "Win level {0} to open the next one"},
    {"破碎间隔", "{0} 秒/次", "{0} s per break"},
    {"能量属性", "+{0} 能量", "+{0} Power"},
    {"每日倒计时", "距下一座 {0}", "Next in {0}"},
    {"小时", "{0} 小时", "{0} h"},
    {"分钟", "{0} 分", "{0} min"},
    {"今日最佳", "今日最佳 {0}", "Today's best {0}"},
}};
constexpr std::string_view k空位 = "{0}";
}  // namespace

void 语言本地化控制::onCreate() {
    建表();
}

// Only adds, so both tables must be empty beforehand: a key already there would keep its old text.
void 语言本地化控制::建表() {
    读取文本(m_当前语言);
    const bool 中文 = m_当前语言 == "中文";
    if (!中文 && m_当前语言 != "英文") return;
    for (const auto& t : k内置文本) m_当前动态语言配置.添加(t.key, 中文 ? t.中文 : t.英文);
}

// The language argument is ignored; what gets read depends on m_文本资源 alone, which must already be
// the right one.
void 语言本地化控制::读取文本(const std::string&) {
    if (!m_文本资源) {
        log().error("language: " + object().name() + " has no text resource; the static table stays empty");
        return;
    }
    const auto r = text_format::解析(m_文本资源->text);
    for (const auto& line : text_format::错误报告(m_文本资源->name, r)) log().error("language: " + line);
    for (const auto& e : r.entries) {
        // The parser has already dropped keys repeated within the resource, so a refusal here
        // means the key was in the table before this read.
        if (!m_当前语言配置.添加(e.key, e.value))
            log().error(fmt::format("language: {} line {}: key \"{}\" is already in the table; entry skipped",
                                    m_文本资源->name, e.line, e.key));
    }
}

std::string 语言本地化控制::导出路径() const {
    std::string p = store().getString(kExportPathKey);
    return p.empty() ? kDefaultExportPath : p;
}

void 语言本地化控制::保存到文本() {
    std::vector<std::string> lines;
    lines.reserve(m_当前语言配置.size());
    for (const auto& [k, v] : m_当前语言配置) lines.push_back(text_format::写成行(k, v));
    std::string error;
    if (!writeTextLines(导出路径(), lines, error)) log().error("language: export failed: " + error);
}

std::string 语言本地化控制::格式(std::string_view 键) const {
    for (const auto& t : k填写文本)
        if (键 == t.key) return m_当前语言 == 语言选择::k中文 ? t.中文 : t.英文;
    return "";
}

// "+{0} Power" with "5" gives "+5 Power". The search runs once, so a {0} inside the value stays as
// it is.
std::string 文本填空(std::string_view 格式, std::string_view 值) {
    std::string s(格式);
    if (const size_t at = s.find(k空位); at != std::string::npos) s.replace(at, k空位.size(), 值);
    return s;
}

std::string 语言本地化控制::填写(std::string_view 键, std::string_view 值) const {
    return 文本填空(格式(键), 值);
}

void 语言本地化控制::切换语言(const std::string& 语言) {
    if (语言 != 语言选择::k中文 && 语言 != 语言选择::k英文) {
        log().error("language: \"" + 语言 + "\" is not a language of the game; the choice is unchanged");
        return;
    }
    // Stored before the comparison below, so choosing the language already on screen is still
    // recorded.
    语言选择::保存选择(store(), 语言);
    if (语言 == m_当前语言) return;
    m_当前语言 = 语言;
    // If the source gives null, the static table ends up empty and the scene's texts keep the
    // words they show.
    if (m_文本资源来源) m_文本资源 = m_文本资源来源(语言);
    m_当前语言配置 = 语言表();
    m_当前动态语言配置 = 语言表();
    // Needs the new language, the new resource and the emptied tables, so it follows all three.
    建表();
    重贴文本();
    m_语言已切换.invoke();
}

void 语言本地化控制::重贴文本() {
    // Each text looks its key up through the controller again; one whose key is missing stays
    // unchanged.
    world().forEachObject([](SceneObject& o) {
        if (auto* t = o.getComponent<多语言扩展>()) t->刷新();
    });
}
