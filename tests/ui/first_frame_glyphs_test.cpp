// Every text draws right on the first frame it shows: before the painter builds a frame it knows
// the characters of every text that frame shows, the failure panel's record star among them, and
// only of those.
#include <gtest/gtest.h>

#include "game/scene_names.h"
#include "platform/ui/imgui/ui_painter.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "support/launched_game.h"

TEST(FirstFrameGlyphs, ThePainterLearnsANewTextsCharactersBeforeDrawingIt) {
    LaunchedGame t;
    UiPainter painter;
    painter.noteShownTexts(*t.world);
    EXPECT_FALSE(painter.noteShownTexts(*t.world)) << "the menu's characters are known after one look";

    Text& hidden = *t.g->m_失败界面->object().findChild(场景物体::失败界面得分)->getComponent<Text>();
    hidden.text = "★";  // on the failure panel, which is not up
    EXPECT_FALSE(painter.noteShownTexts(*t.world)) << "a text that does not show needs no glyph";

    t.tapControl(场景物体::开始游戏按钮);
    t.g->失败表现();  // the panel opens and writes the run's figures with the record's star
    ASSERT_NE(hidden.text.find("★"), std::string::npos);
    EXPECT_TRUE(painter.noteShownTexts(*t.world)) << "the star is learnt before the panel's first frame";
    EXPECT_FALSE(painter.noteShownTexts(*t.world));
}
