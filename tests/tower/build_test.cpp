// The level build: the layout of the default tower, other records, the level texts, the random
// draws, and a second build replacing the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "ball/gem.h"
#include "content/tower_plates.h"
#include "tower/tower_fixture.h"

namespace {
// The template names of the tower content, by difficulty (layouts in content/tower_plates.h).
const std::set<std::string> kEasy = {"层板1", "层板2", "层板3"};
const std::set<std::string> kNormal = {"层板4", "层板5", "层板6"};

class TowerBuild : public TowerFixture {};
}  // namespace

TEST_F(TowerBuild, TheDefaultTowerStacksNineHundredLayersFromNormalThenEasyTemplates) {
    build();
    // Plate 0, the 900 layers, the end plate at 901 and the abyss plate at 902 make 903. Layer k
    // therefore sits at index k of the list.
    ASSERT_EQ(g->m_生成层板列表.size(), 903u);
    EXPECT_EQ(plate(0).name(), "初始层板");
    EXPECT_FLOAT_EQ(plate(0).transform().position().y, layerY(0));
    for (int k = 1; k <= 900; ++k) {
        SceneObject& p = plate(size_t(k));
        // Layers 1 to 801 are normal and the last 99, 802 to 900, are easy.
        ASSERT_EQ((k <= 801 ? kNormal : kEasy).count(p.name()), 1u) << "layer " << k << " is " << p.name();
        ASSERT_NEAR(p.transform().position().y, layerY(float(k)), 1e-3f) << "layer " << k;
        ASSERT_EQ(p.parent(), g->m_大圆柱.get());
        // Checks one side only: no layer before 868 may be active, while nothing is asserted about
        // 868 to 900.
        ASSERT_FALSE(p.activeSelf() && k < 868) << "only the window is visible";
    }
    SceneObject& end = plate(901);
    EXPECT_EQ(end.name(), "结束层板");
    // Unlike the layers, the end plate hangs from no parent, so it does not turn with the tower
    // root.
    EXPECT_EQ(end.parent(), nullptr);
    EXPECT_NEAR(end.transform().position().y, layerY(901), 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, layerY(901) + 1.5f, 1e-3f);
    EXPECT_EQ(g->m_当前深渊.get(), g->m_生成层板列表.back().get());
    // The abyss is the next entry in the list but lies ten layer steps beyond the end plate: 901 +
    // 10 = 911.
    EXPECT_NEAR(plate(902).transform().position().y, layerY(911), 1e-3f);
    EXPECT_TRUE(g->m_安全保护);
    EXPECT_FLOAT_EQ(g->m_圆柱体->transform().localScale().y, 908 * -2.857143f);
}

TEST_F(TowerBuild, NinetyGemsSitOnEveryTenthPlateAndPayLessNearTheBottom) {
    build();
    int gems = 0;
    for (int k = 1; k <= 900; ++k) {
        std::vector<能量道具*> found;
        // Most plates are hidden at this point, so the search has to reach inactive objects as
        // well.
        plate(size_t(k)).getComponentsInChildren(found, true);
        std::erase_if(found, [](能量道具* gem) {  // the template's own gem is not the build's
            return gem->object().name() == tower_plates::kPlateGemName;
        });
        // The gem rule counts layers from 0, the plate list from 1.
        const int i = k - 1;
        // Holds gems at i = 5, 15, ..., 895, which are layers 6, 16, ..., 896: 90 in all.
        if ((i + 5) % 10 != 0) {
            ASSERT_TRUE(found.empty()) << "layer " << k;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << "layer " << k;
        ++gems;
        // At layer 816 the formula would give (895 - 815) / 5 + 5 = 21, so 20 applies up to there.
        // Layer 826 pays 70 / 5 + 5 = 19, and each later gem pays 2 less, except that the last, at
        // layer 896, is down to 5.
        const int expected = k <= 816 ? 20 : std::max(5, (895 - i) / 5 + 5);
        EXPECT_EQ(found[0]->宝石, expected) << "layer " << k;
        EXPECT_EQ(found[0]->transform().localPosition(), Vec3(-0.098f, 0.372f, -0.626f));
    }
    EXPECT_EQ(gems, 90);
    std::vector<能量道具*> last;
    plate(896).getComponentsInChildren(last, true);
    std::erase_if(last, [](能量道具* gem) { return gem->object().name() == tower_plates::kPlateGemName; });
    EXPECT_EQ(last.at(0)->宝石, 5);
}

TEST_F(TowerBuild, DecorationsFollowTheHalfLayersAndEveryThirdIsHidden) {
    build();
    const auto& d = g->m_生成层板装饰物列表;
    ASSERT_EQ(d.size(), 902u);
    int hidden = 0;
    for (const auto& o : d) hidden += !o->activeSelf();
    EXPECT_EQ(hidden, 301) << "300 of the easy group and the end decoration";
    // The first layer's decoration sits half a layer before it and the end decoration half a layer
    // after the end plate, so index and position do not differ by the same amount throughout.
    EXPECT_NEAR(d[1]->transform().position().y, layerY(0.5f), 1e-4f);
    EXPECT_NEAR(d[901]->transform().position().y, layerY(901.5f), 1e-3f);
    EXPECT_FALSE(d[901]->activeSelf());
    EXPECT_TRUE(d[2]->activeSelf());
}

TEST_F(TowerBuild, OtherRecordsTakeTheirGroupsFromTheirLists) {
    struct Case {
        int a, b, c, d;
        int firstEasyLayer;  // layers of the first group from this one down are easy
    };
    // At most the last 99 layers of the first group are easy: with 100 layers that starts at 100 -
    // 99 + 1 = 2, while groups of 30 or 5 are easy from layer 1. The default tower's 900 layers
    // give 802 by the same sum.
    for (const Case c : {Case{30, 10, 0, 0, 1}, Case{100, 0, 0, 0, 2}, Case{5, 2, 3, 4, 1}}) {
        useRecord(c.a, c.b, c.c, c.d);
        build();
        // For the last case 5 + 2 + 3 + 4 = 14 layers, so 17 plates. The third and fourth groups
        // are checked only through these totals and the positions after them.
        const int n = c.a + c.b + c.c + c.d;
        ASSERT_EQ(g->m_生成层板列表.size(), size_t(n + 3));
        for (int k = 1; k <= c.a; ++k)
            EXPECT_EQ((k >= c.firstEasyLayer ? kEasy : kNormal).count(plate(size_t(k)).name()), 1u)
                << "layer " << k;
        for (int k = c.a + 1; k <= c.a + c.b; ++k) EXPECT_EQ(kNormal.count(plate(size_t(k)).name()), 1u);
        EXPECT_NEAR(plate(size_t(n + 1)).transform().position().y, layerY(float(n + 1)), 1e-4f);
        EXPECT_NEAR(plate(size_t(n + 2)).transform().position().y, layerY(float(n + 11)), 1e-4f);
        // Only the first group adds decorations, plus two more: 5 + 2 = 7 for the last case,
        // although it has 14 layers.
        EXPECT_EQ(g->m_生成层板装饰物列表.size(), size_t(c.a + 2));
    }
}

TEST_F(TowerBuild, TheLevelChoosesTheRecordAndTheTexts) {
    struct Case {
        int stored, played, record;
        const char *current, *selection, *next;
    };
    // Each record gets a distinct count, so the count alone tells which record was chosen: record
    // 42 has 52.
    for (int i = 0; i < 100; ++i)
        g->m_难度配置列表[size_t(i)] = std::make_shared<难度配置>(难度配置{10 + i, 0, 0, 0});
    // A stored level outside the chooser's range plays (and shows) the nearest level.
    for (const Case c : {Case{0, 0, 0, "1", "1", "2"}, Case{42, 42, 42, "43", "43", "44"},
                         Case{100, 100, 99, "101", "101", "102"}, Case{-3, 0, 0, "1", "1", "2"},
                         Case{INT32_MAX, 100, 99, "101", "101", "102"}}) {
        store().setInt("当前关卡", c.stored);
        g->开始关卡();
        EXPECT_EQ(g->m_当前关卡, c.played);
        // There are 101 playable levels, 0 to 100, but 100 records, so level 100 shares record 99
        // with its neighbour. The texts show the level plus one, and the stored INT32_MAX must be
        // brought into range before that addition.
        EXPECT_EQ(g->m_当前难度配置->m_简单数量, 10 + c.record) << "stored level " << c.stored;
        EXPECT_EQ(g->m_关卡文本当前->text, c.current);
        EXPECT_EQ(g->m_关卡文本选关->text, c.selection);
        EXPECT_EQ(g->m_关卡文本下个->text, c.next);
    }
}

TEST_F(TowerBuild, DrawsMusicThenPerPlateTemplateAndAngleInBuildOrder) {
    useRecord(2, 1, 0, 0);
    ScriptedRandom& r = script();
    // In order: the music clip, then template and angle for each of the three layers. The first
    // two angles are floats and the last is an integer.
    r.push({1, 0, 4.5f, 1, -9, 0, -9});
    g->开始关卡();
    const auto& d = r.draws();
    ASSERT_GE(d.size(), 7u) << "the run's routines may draw after the build";
    EXPECT_TRUE(d[0].isInt);  // music: [0, n - 1) of three clips
    // The upper bound is exclusive, so with three clips the draw can give 0 or 1 and not the last
    // clip.
    EXPECT_EQ(d[0].b, 2);
    EXPECT_EQ(g->m_背景音乐音源->clip, g->m_背景音乐列表[1]);
    for (size_t i : {1u, 3u}) {  // easy group: a template index, then a float angle in [-9, 9]
        EXPECT_TRUE(d[i].isInt);
        EXPECT_EQ(d[i].b, 3);
        EXPECT_FALSE(d[i + 1].isInt);
        EXPECT_EQ(d[i + 1].a, -9);
    }
    EXPECT_TRUE(d[6].isInt);  // normal group: whole steps of 20 degrees, [-9, 9)
    EXPECT_EQ(d[6].b, 9);
    step();
    // The drawn angle counts in steps of 20 degrees: 4.5 * 20 = 90.
    EXPECT_NEAR(plate(1).transform().localEulerAngles().y, 90, 1e-3f);
    // -9 * 20 = -180, which reads back as 180.
    EXPECT_NEAR(plate(3).transform().localEulerAngles().y, 180, 1e-3f);
    // No draw decides this angle; the first plate's turn is fixed.
    EXPECT_NEAR(plate(0).transform().localEulerAngles().y, 120, 1e-3f);
}

TEST_F(TowerBuild, ASingleClipPlaysAndNoClipsStartsSilently) {
    // With one clip the range [0, n - 1) would be empty, yet the clip must still play.
    g->m_背景音乐列表.resize(1);
    g->开始关卡();
    EXPECT_EQ(g->m_背景音乐音源->lastPlayed(), g->m_背景音乐列表[0]);
    // The source keeps its history, so silence is shown by a play count that does not grow.
    const int plays = g->m_背景音乐音源->playCount();
    g->m_背景音乐列表.clear();
    g->开始关卡();
    EXPECT_EQ(g->m_背景音乐音源->playCount(), plays);
}

TEST_F(TowerBuild, ASecondBuildDestroysTheFirstTower) {
    useRecord(20, 0, 0, 0);
    build();
    // A Ref reads as empty once its object is destroyed, so these can be tested after the second
    // build.
    std::vector<Ref<SceneObject>> first;
    for (const auto& p : g->m_生成层板列表) first.emplace_back(&p->object());
    for (const auto& d : g->m_生成层板装饰物列表) first.push_back(d);
    // A plate broken during the run has left the list; it vanishes by itself.
    Ref<SceneObject> broken = &plate(21);
    // Index 21 is the end plate of a 20-layer tower. Breaking it and erasing it from the list
    // leaves it outside what the next build clears.
    g->m_生成层板列表[21]->破碎();
    g->m_生成层板列表.erase(g->m_生成层板列表.begin() + 21);
    // Leaves values from a run behind, so the checks below show that a build resets them.
    g->m_本次最高得分 = 7;
    g->m_跳跃能量 = 1;
    build();
    for (const auto& o : first) {
        // The broken plate was collected before it left the list, so it has to be skipped here.
        if (o != broken) {
            EXPECT_FALSE(o);
        }
    }
    EXPECT_TRUE(broken);
    EXPECT_EQ(g->m_生成层板列表.size(), 23u);
    EXPECT_EQ(g->m_生成层板装饰物列表.size(), 22u);
    EXPECT_EQ(g->m_本次最高得分, 0);
    EXPECT_FLOAT_EQ(g->m_跳跃能量, 6.0f);
    // 260 frames of 0.02 s are 5.2 s, by which time the broken plate must be gone.
    step(260);
    EXPECT_FALSE(broken);
}

TEST_F(TowerBuild, HiddenAndShownPlatesTurnWithTheTowerRoot) {
    useRecord(40, 0, 0, 0);
    build();
    SceneObject& hidden = plate(2);
    SceneObject& shown = plate(30);
    SceneObject& segment = *shown.children().front();
    ASSERT_FALSE(hidden.activeSelf());
    ASSERT_TRUE(shown.activeSelf());
    (void)segment.transform().position();  // computed once, then the root keeps turning
    g->m_柱子自旋转->旋转速度 = 7;
    // The root turns while one plate is hidden, so a position remembered from before would now be
    // wrong.
    step(5);
    hidden.setActive(true);
    const Mat4& root = g->m_大圆柱->transform().localToWorld();
    for (SceneObject* p : {&hidden, &shown}) {
        // The w of 1 makes the root's translation count as well as its rotation.
        const Vec3 expected = Vec3(root * Vec4(p->transform().localPosition(), 1));
        EXPECT_NEAR(glm::distance(p->transform().position(), expected), 0, 1e-4f) << p->name();
    }
    // The segment is two levels below the root, and its position was read before the turn, so this
    // shows that a change reaches grandchildren too.
    const Vec3 segmentExpected = shown.transform().transformPoint(segment.transform().localPosition());
    EXPECT_NEAR(glm::distance(segment.transform().position(), segmentExpected), 0, 1e-4f);
}
