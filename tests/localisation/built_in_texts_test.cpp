// The game's built-in texts, as a player reads them in each language: every key and both of its
// texts spelled out here, so that a typo in the game's own table fails.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "localisation/localisation_control.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/text_resource.h"
#include "support/world_fixture.h"

namespace {
struct BuiltInText {
    const char* key;
    const char* chinese;
    const char* english;
};

// In the order the game adds them.
constexpr BuiltInText kTexts[] = {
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
};

class BuiltInTexts : public WorldFixture {
protected:
    // A localisation controller woken with this language, as the scene builds it.
    const 语言表& tableFor(const std::string& language) {
        world->suspendActivation();
        auto& l = world->createObject("语言本地化控制").addComponent<语言本地化控制>();
        l.m_当前语言 = language;
        l.m_文本资源 = std::make_shared<TextResource>(TextResource{"texts.txt", ""});
        world->resumeActivation();
        return l.m_当前动态语言配置;
    }
};
}  // namespace

TEST_F(BuiltInTexts, BothLanguagesHoldEveryTextInOrder) {
    for (const bool chinese : {true, false}) {
        const 语言表& table = tableFor(chinese ? "中文" : "英文");
        ASSERT_GE(table.size(), std::size(kTexts)) << (chinese ? "中文" : "英文");
        auto entry = table.begin();
        for (const auto& t : kTexts) {
            const char* text = chinese ? t.chinese : t.english;
            EXPECT_EQ(entry->first, t.key) << "in " << (chinese ? "中文" : "英文");
            EXPECT_EQ(entry->second, text) << t.key;
            EXPECT_EQ(table[t.key], text) << t.key;
            ++entry;
        }
    }
}
