// The localisation controller: both tables at creation, the static table's faults, the export, and
// texts that take their words from the static table.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/controller.h"
#include "localisation/localisation_control.h"
#include "localisation/multilingual_text.h"
#include "localisation/text_by_key.h"
#include "platform/services/text_files.h"
#include "platform/services/text_resource.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"
#include "support/scratch_path.h"

namespace fs = std::filesystem;

namespace {
// The controllers a test makes share one world and its log, so errorLines() counts the errors of
// all of them together.
class LocalisationTest : public WorldFixture {
protected:
    // A controller woken with this language and static text, as the scene builds it.
    语言本地化控制& make(const std::string& language, const std::string& text,
                         const std::string& name = "test.txt") {
        // Activation is held back until the language and the resource are set, because the
        // controller fills both tables as it wakes. Without this it could wake with its defaults
        // and miss the values given here.
        world->suspendActivation();
        auto& l = world->createObject("语言本地化控制").addComponent<语言本地化控制>();
        l.m_当前语言 = language;
        l.m_文本资源 = std::make_shared<TextResource>(TextResource{name, text});
        world->resumeActivation();
        return l;
    }
    int errorLines() const {
        int n = 0;
        for (const auto& l : world->log().lines()) n += l.level == Log::Level::Error;
        return n;
    }
    bool logHas(const std::string& part) const {
        for (const auto& l : world->log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(LocalisationTest, DynamicTableFollowsTheLanguage) {
    struct Case {
        const char* language;
        size_t entries;
        const char* badminton;
        const char* score;
    };
    // 日文 and the empty name have no built-in texts: the dynamic table stays empty and a lookup in
    // it gives an empty string, with no fallback to another language.
    for (auto c : {Case{"英文", 24, "Badminton", "Score: "}, Case{"中文", 24, "羽毛球", "本次得分: "},
                   Case{"日文", 0, "", ""}, Case{"", 0, "", ""}}) {
        auto& l = make(c.language, "k#$#v");
        EXPECT_EQ(l.m_当前动态语言配置.size(), c.entries) << c.language;
        EXPECT_EQ(l.m_当前动态语言配置["羽毛球"], c.badminton) << c.language;
        EXPECT_EQ(l.m_当前动态语言配置["本次得分"], c.score) << c.language;
        EXPECT_EQ(l.m_当前语言配置["k"], "v")
            << "the static table loads whatever the language: " << c.language;
    }
}

TEST_F(LocalisationTest, DynamicTableKeepsTheBuiltInOrder) {
    auto& l = make("英文", "");
    ASSERT_EQ(l.m_当前动态语言配置.size(), 24u);
    auto it = l.m_当前动态语言配置.begin();
    EXPECT_EQ(it->first, "游戏失败");
    EXPECT_EQ(it->second, "Failure");
    // Positions count from 0, so this is the twentieth entry and the last one is at 23. A text
    // inserted before either shifts these checks.
    EXPECT_EQ((it + 19)->second, "Gird Ball");
    EXPECT_EQ((l.m_当前动态语言配置.end() - 1)->first, "打开宝箱领取礼物");
    EXPECT_EQ(l.m_当前动态语言配置["已经领取"], "Received");
    EXPECT_FALSE(l.m_当前动态语言配置.contains("金币")) << "absent keys read empty, and say so";
}

TEST_F(LocalisationTest, FaultyStaticLinesAreLoggedWithTheirLineAndSkipped) {
    auto& l = make("英文", "a#$#1\r\nbroken\r\na#$#2\r\nb#$#3\r\n", "texts.txt");
    EXPECT_EQ(l.m_当前语言配置.size(), 2u);
    EXPECT_EQ(l.m_当前语言配置["a"], "1") << "the first entry of a repeated key stays";
    EXPECT_EQ(l.m_当前语言配置["b"], "3");
    EXPECT_EQ(errorLines(), 2);
    EXPECT_TRUE(logHas("texts.txt line 2"));
    EXPECT_TRUE(logHas("texts.txt line 3"));
}

// Wakes the controller by hand, since make() always sets a resource. The language keeps its
// default as well, and the 24 dynamic entries show that the built-in table does not depend on the
// resource.
TEST_F(LocalisationTest, MissingResourceLeavesTheStaticTableEmptyAndSaysSo) {
    world->suspendActivation();
    auto& l = world->createObject("语言本地化控制").addComponent<语言本地化控制>();
    world->resumeActivation();
    EXPECT_TRUE(l.m_当前语言配置.empty());
    EXPECT_EQ(l.m_当前动态语言配置.size(), 24u);
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(LocalisationTest, ExportRoundTripsTheStaticTable) {
    const fs::path file = scratchPath("language-export.txt");
    store().setString(语言本地化控制::kExportPathKey, file.string());
    // An empty key is a valid entry, and the space after "Score:" belongs to the text; both must
    // survive the export.
    auto& l = make("中文", "开始游戏#$#开始游戏\r\n#$#empty key\r\nscore#$#Score: \r\n");
    l.保存到文本();
    auto& back = make("中文", loadTextResource(file, world->log())->text);
    // The text is already in memory, so the file can go before the checks, and a failed one leaves
    // nothing behind.
    fs::remove(file);
    // Copied into vectors so that the comparison covers the order of the entries as well as their
    // contents.
    std::vector<语言表::Entry> a(l.m_当前语言配置.begin(), l.m_当前语言配置.end());
    std::vector<语言表::Entry> b(back.m_当前语言配置.begin(), back.m_当前语言配置.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(LocalisationTest, ExportPathDefaultsAndAFailedWriteLogsOneLine) {
    auto& l = make("中文", "a#$#b");
    EXPECT_EQ(l.导出路径(), "d:/中文语言.txt");
    // Set after the controller woke and still used by the export, so the path is read from the
    // store when saving, not at creation.
    store().setString(语言本地化控制::kExportPathKey, "/nonexistent-towerhop-dir/中文语言.txt");
    l.保存到文本();
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(logHas("/nonexistent-towerhop-dir/中文语言.txt"));
}

// The components with a key are given no table themselves. The test links l to a controller and
// publishes that as the single instance, and this must be done before step() runs their
// first-frame hooks.
TEST_F(LocalisationTest, TextByKeyTakesTheStaticTextOnlyWhenPresent) {
    auto& l = make("中文", "标题#$#塔跳");
    SceneObject& controller = world->createObject("主逻辑");
    controller.setActive(false);  // its data only; no hooks
    auto& g = controller.addComponent<主逻辑>();
    g.m_当前语言本地化控制 = l;
    主逻辑::m_唯一实例 = g;

    auto& found = world->createObject("有").addComponent<多语言Text>();  // a text like any other
    found.text = "scene";
    auto& missing = world->createObject("无").addComponent<Text>();
    missing.text = "scene";
    auto& a = found.object().addComponent<多语言扩展>();
    a.m_关联Text = found;
    a.m_文本Key = "标题";
    auto& b = missing.object().addComponent<多语言扩展>();
    b.m_关联Text = missing;
    // The table holds only 标题, so this key finds nothing and the text set in the scene has to
    // stay.
    b.m_文本Key = "副标题";
    world->createObject("未连").addComponent<多语言扩展>().m_文本Key = "标题";  // a scene fault
    step();                                                                     // first-frame hooks
    EXPECT_EQ(found.text, "塔跳");
    EXPECT_EQ(missing.text, "scene");
    // The one error belongs to the component without a linked text; a key missing from the table
    // is not logged as an error.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(logHas("未连 has no linked text")) << "the fault names the object";
}
