// The game's built-in texts, as a player reads them in each language: every key and both of its
// texts spelled out here, so that a typo in the game's own table fails; and the texts the game fills
// in with a number, as the failure panel and the shop show them.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "localisation/localisation_control.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/text_resource.h"
#include "platform/ui/text.h"
#include "rewards/shop_item.h"
#include "ui/tab_manager.h"
#include "support/main_scene_fixture.h"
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

namespace {
// The real main scene launched in one language, for the texts the game fills in as it runs.
class FilledInTexts : public MainSceneFixture {
protected:
    void launchIn(const std::string& language) {
        world.reset();
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        world->setService(std::make_unique<AssetFolder>(TOWERHOP_SOURCE_ASSETS));
        store().setString("界面语言", language);
        loadMainScene();
    }
    // The failure panel's hint after a run whose best score was this.
    std::string failureHint(int best) {
        g->m_本次最高得分 = best;
        g->失败界面打开处理();
        return g->m_失败提示文本->text;
    }
    // The power line on the shop card of the skin with this name, with the shop open.
    std::string skinPower(const std::string& skin) {
        g->m_控制面板切换管理->切换到指定面板(2);
        step(20);
        for (const auto& item : g->m_全部商品列表)
            if (item && item->m_商品名称 == skin) return item->m_商品属性文本->text;
        return "no card for " + skin;
    }
};
}  // namespace

// Each row: where the text shows, the language, the number that goes into it (a run's best score, or
// a skin whose energy cap multiplier gives the power), and the words the player reads.
TEST_F(FilledInTexts, ShowTheirNumberInEitherLanguage) {
    struct Case {
        const char* language;
        int best;          // for the failure hint; -1 for a skin's power
        const char* skin;  // for a skin's power
        const char* shown;
    };
    const Case cases[] = {
        {"中文", 2, "", "你的得分超过了 0.81% 的玩家"},
        {"中文", 10, "", "你的得分超过了 9.13% 的玩家"},
        {"中文", 195, "", "你的得分超过了 99.90% 的玩家"},
        {"英文", 10, "", "Your score beats 9.13% of players"},
        {"中文", -1, "鸡蛋", "+8 能量"},     // cap 0.8
        {"中文", -1, "羽毛球", "+14 能量"},  // cap 1.4
        {"中文", -1, "鹅卵石", "+24 能量"},  // cap 2.4
        {"英文", -1, "羽毛球", "+14 Power"},
    };
    std::string language;
    for (const Case& c : cases) {
        if (c.language != language) launchIn(language = c.language);
        const std::string shown = c.best >= 0 ? failureHint(c.best) : skinPower(c.skin);
        EXPECT_EQ(shown, c.shown) << c.language
                                  << (c.best >= 0 ? ", best " + std::to_string(c.best)
                                                  : ", " + std::string(c.skin));
    }
}
