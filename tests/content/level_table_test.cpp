// The main scene's graded levels: the records it puts ahead of the controller's own, and the
// towers they build, with traps a player meets in the first layers climbed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "content/level_table.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "support/main_scene_fixture.h"
#include "tower/difficulty.h"
#include "tower/plate.h"

namespace {
class LevelTable : public MainSceneFixture {
protected:
    LevelTable() { loadMainScene(); }

    // The difficulty of the template each tower plate was cloned from, from the top layer down.
    [[nodiscard]] std::vector<层难度> towerDifficulties() const {
        std::vector<层难度> d;
        const auto& plates = g->m_生成层板列表;
        for (size_t i = 1; i + 2 < plates.size(); ++i) d.push_back(plates[i]->m_当前层难度);
        return d;
    }
    [[nodiscard]] static bool hasTrap(const SceneObject& plate) {
        for (const SceneObject* s : plate.children())
            if (s->compareTag(场景标签::层板陷阱)) return true;
        return false;
    }
};

// Harder means: no more trap-free layers than the level before, and no fewer trap, medium-or-hard
// and hard layers.
void expectNoEasierThan(const 难度配置& r, const 难度配置& before, int level) {
    const int traps = r.m_普通数量 + r.m_中等数量 + r.m_较难数量;
    const int trapsBefore = before.m_普通数量 + before.m_中等数量 + before.m_较难数量;
    EXPECT_GE(traps, trapsBefore) << "level " << level;
    EXPECT_GE(r.m_中等数量 + r.m_较难数量, before.m_中等数量 + before.m_较难数量) << "level " << level;
    EXPECT_GE(r.m_较难数量, before.m_较难数量) << "level " << level;
    if (r.总数() == before.总数()) {
        EXPECT_LE(r.m_简单数量, before.m_简单数量) << "level " << level;
    }
}
}  // namespace

TEST(LevelRecords, GradedFromATrapFreeTowerToLongerTowersOfHarderPlates) {
    const auto t = level_table::关卡表();
    ASSERT_EQ(t.size(), 100u);
    const 难度配置 first = t.front(), last = t.back();
    EXPECT_EQ((std::array{first.m_简单数量, first.m_普通数量, first.m_中等数量, first.m_较难数量}),
              (std::array{40, 0, 0, 0}));
    EXPECT_EQ(last.总数(), 62);
    EXPECT_GT(t[1].m_普通数量, 0) << "traps join at level 2";
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i].总数(), t[i - 1].总数()) << "level " << i + 1;
        EXPECT_GT(t[i].m_简单数量, 0) << "level " << i + 1;
        expectNoEasierThan(t[i], t[i - 1], int(i) + 1);
    }
    EXPECT_EQ(t[49].m_中等数量, 1) << "medium layers arrive at level 50";
    EXPECT_EQ(t[78].m_较难数量, 0);
    EXPECT_GT(t[79].m_较难数量, 0) << "hard layers arrive at level 80";
}

TEST_F(LevelTable, SceneRecordsComeBeforeTheGeneratedOnes) {
    ASSERT_EQ(g->m_难度配置列表.size(), 200u) << "the scene's hundred, then the controller's hundred";
    EXPECT_EQ(g->关卡配置(0)->总数(), level_table::关卡表().front().总数());
    EXPECT_EQ(g->关卡配置(100), g->关卡配置(99)) << "level 101 plays the last record";
    EXPECT_EQ(g->m_难度配置列表[100]->m_简单数量, g->m_总层数) << "generated records follow";
}

// Levels 1 and 100 build the towers their records say: the groups from the top down, and traps
// among the first twenty layers above the ball's start.
TEST_F(LevelTable, TowersFollowTheirRecordsWithTrapsLowDown) {
    for (int level : {0, 99}) {
        SCOPED_TRACE(level + 1);
        store().setInt(存档键::当前关卡, level);
        g->重新游戏();
        step();
        const 难度配置& r = *g->m_当前难度配置;
        const auto d = towerDifficulties();
        ASSERT_EQ(int(d.size()), r.总数());
        const int groups[] = {r.m_简单数量, r.m_普通数量, r.m_中等数量, r.m_较难数量};
        const 层难度 kinds[] = {层难度::简单, 层难度::普通, 层难度::中等, 层难度::较难};
        size_t at = 0;
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < groups[k]; ++i, ++at) EXPECT_EQ(d[at], kinds[k]) << "layer " << at + 1;

        const auto& plates = g->m_生成层板列表;
        const size_t bottom = plates.size() - 3;  // the lowest tower plate, above the end plate
        // The ball starts by the lowest plates, which never have a trap; the ones above carry as many
        // traps as the record has trap layers, all of them in the first layers climbed.
        const int trapLayers = r.m_普通数量 + r.m_中等数量 + r.m_较难数量;
        int trapped = 0;
        for (size_t i = 0; i < size_t(r.总数()); ++i)
            trapped += hasTrap(plates[bottom - i]->object()) ? 1 : 0;
        EXPECT_LE(trapped, trapLayers);
        EXPECT_GE(trapped, trapLayers - 3) << "the lowest few lose their traps to the ball's start";
    }
}

// The ball starts on the lowest tower plate: whatever templates a start draws, that plate has no
// trap, so a run never ends on its first frames before the player could tap. Many starts per level,
// since the draws differ each time.
TEST_F(LevelTable, TheBallNeverStartsOnATrap) {
    for (int level : {0, 9, 99}) {
        store().setInt(存档键::当前关卡, level);
        for (int start = 0; start < 12; ++start) {
            g->重新游戏();
            step();
            const auto& plates = g->m_生成层板列表;
            ASSERT_GE(plates.size(), 3u);
            EXPECT_FALSE(hasTrap(plates[plates.size() - 3]->object()))
                << "level " << level + 1 << ", start " << start;
            step(30);
            EXPECT_FALSE(g->暂停) << "level " << level + 1 << ", start " << start
                                  << ": the run ended at once";
        }
    }
}
