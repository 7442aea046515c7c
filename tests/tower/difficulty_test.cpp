// The difficulty table and which record a level plays.
#include <gtest/gtest.h>

#include "game/controller.h"
#include "platform/core/scene_object.h"
#include "support/world_fixture.h"
#include "tower/difficulty.h"

namespace {
// Each test fills a fresh controller's difficulty table, by the default or the graded generator,
// and reads it back through the level lookup or directly by index. Generation appends to whatever
// the list already holds, so a test that wants scene records adds them first. The lookup takes a
// level from zero and holds it within the table, as the tests for level 100 and level -5 show.
class DifficultyTable : public WorldFixture {
protected:
    主逻辑& g = world->createObject("主逻辑").addComponent<主逻辑>();
};

void expectRecord(const 难度配置& r, int a, int b, int c, int d) {
    EXPECT_EQ(r.m_简单数量, a);
    EXPECT_EQ(r.m_普通数量, b);
    EXPECT_EQ(r.m_中等数量, c);
    EXPECT_EQ(r.m_较难数量, d);
}
}  // namespace

TEST_F(DifficultyTable, DefaultTableIsOneHundredTowersOfNineHundredEasyLayers) {
    g.生成关卡();
    ASSERT_EQ(g.m_难度配置列表.size(), 100u);
    for (int level : {0, 50, 99, 100}) expectRecord(*g.关卡配置(level), 900, 0, 0, 0);
    // Compares the pointers, so it must be the very same record and not just one with equal
    // numbers.
    EXPECT_EQ(g.关卡配置(100), g.关卡配置(99)) << "level 100 plays record 99";
}

TEST_F(DifficultyTable, GeneratedRecordsFollowTheLayerCountAtTheTimeOfTheCall) {
    g.m_总层数 = 50;
    g.生成关卡();
    // Changed after the call on purpose: record 7 must still say 50, as the count is stored when
    // the record is generated.
    g.m_总层数 = 10;
    expectRecord(*g.m_难度配置列表[7], 50, 0, 0, 0);
}

TEST_F(DifficultyTable, SceneRecordsStayFirst) {
    struct Case {
        int sceneRecords, level;
        bool fromScene;
    };
    for (auto c : {Case{30, 29, true}, Case{30, 30, false}, Case{120, 99, true}, Case{120, 100, true}}) {
        // Generation appends, so leftovers from the previous case would shift every index.
        g.m_难度配置列表.clear();
        for (int i = 0; i < c.sceneRecords; ++i) {
            auto r = std::make_shared<难度配置>();
            // Counts from 1000 up mark a scene record, since generated ones carry 900. With 30 of
            // them, level 29 is the last from the scene and level 30 the first generated.
            r->m_简单数量 = 1000 + i;
            g.m_难度配置列表.push_back(r);
        }
        g.生成关卡();
        const bool fromScene = g.关卡配置(c.level)->m_简单数量 >= 1000;
        EXPECT_EQ(fromScene, c.fromScene) << c.sceneRecords << " scene records, level " << c.level;
    }
}

TEST_F(DifficultyTable, NegativeStoredLevelPlaysTheFirstRecord) {
    g.生成关卡();
    EXPECT_EQ(g.关卡配置(-5), g.m_难度配置列表[0]);
}

TEST_F(DifficultyTable, GradedTableMatchesItsSampleRows) {
    g.生成关卡2();
    ASSERT_EQ(g.m_难度配置列表.size(), 100u);
    struct Row {
        int record, a, b, c, d;
    };
    // Record numbers count from one, hence the -1 in the lookup below.
    for (auto r : {Row{1, 30, 10, 0, 0}, Row{10, 30, 55, 0, 0}, Row{11, 60, 40, 0, 0}, Row{20, 15, 67, 18, 0},
                   Row{50, 4, 73, 14, 9}, Row{100, 2, 46, 38, 14}}) {
        SCOPED_TRACE(r.record);
        expectRecord(*g.m_难度配置列表[size_t(r.record - 1)], r.a, r.b, r.c, r.d);
    }
    // Starts at index 10 because the first ten records are smaller towers: record 1 has 30 + 10 =
    // 40 layers and record 10 has 85. From record 11 on the total is 100, for example 4 + 73 + 14
    // + 9.
    for (size_t i = 10; i < 100; ++i) EXPECT_EQ(g.m_难度配置列表[i]->总数(), 100) << "record " << i + 1;
}
