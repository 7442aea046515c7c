// Glyphs of both languages: every text met on the walk over the panels is drawn by the CJK font
// with no character missing, fits its element (width and, once wrapped, height) and lies on the
// screen, at 540 x 960, 720 x 1280 and 1080 x 1920, in Chinese and in English, at the texts' own
// size and at the player's larger text.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/keys.h"
#include "platform/ui/imgui/text_measure.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_scale.h"
#include "support/panel_walk.h"

namespace {
struct Box {
    Vec2 min, max;  // reference units, y up
};

// Where the painter puts a widget: its anchor on the parent's rect, then its pivot's offset.
Box boxOf(const SceneObject& o) {
    const auto* rt = o.getComponent<RectTransform>();
    Box parent{{0, 0}, {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight}};
    if (const SceneObject* p = o.parent(); p && p->getComponent<RectTransform>()) parent = boxOf(*p);
    const Vec2 pivotAt = parent.min + rt->anchor * (parent.max - parent.min) + rt->anchoredPosition;
    const Vec2 min = pivotAt - rt->pivot * rt->size;
    return {min, min + rt->size};
}

// A language and a text size, as the player chose them at an earlier launch.
struct Choice {
    const char* language;
    bool largerText;
};

void PrintTo(const Choice& c, std::ostream* os) {
    *os << c.language << (c.largerText ? ", larger text" : "");
}

std::string nameOf(const testing::TestParamInfo<Choice>& choice) {
    return std::string(choice.param.language == std::string("中文") ? "Chinese" : "English") +
           (choice.param.largerText ? "LargerText" : "");
}

class TextFit : public PanelWalk, public testing::WithParamInterface<Choice> {
protected:
    void expectEveryTextFits() {
        TextMeasure measure;
        if (!measure.haveFont()) GTEST_SKIP() << "the CJK font is not installed";
        struct Screen {
            int width, height;
        };
        for (const Screen screen : {Screen{540, 960}, Screen{720, 1280}, Screen{1080, 1920}}) {
            const float scale = std::min(float(screen.width) / RectTransform::kCanvasWidth,
                                         float(screen.height) / RectTransform::kCanvasHeight);
            const float textScale = TextScale::factorOf(*world);
            for (const auto& s : seen) {
                const auto* t = s.object->getComponent<Text>();
                if (!t || !s.object->getComponent<RectTransform>()) continue;  // 3D texts float in the scene
                const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                          ", " + s.stop + ", " + s.object->name() + ": \"" + s.text + "\"";
                EXPECT_TRUE(measure.missingGlyphs(s.text).empty()) << where;
                const Box box = boxOf(*s.object);
                const Vec2 room = (box.max - box.min) * scale;
                const Vec2 used = measure.size(s.text, t->fontSize * scale * textScale, room.x);
                EXPECT_LE(used.x, room.x + 0.5f) << "too wide at " << where;
                EXPECT_LE(used.y, room.y + 0.5f) << "too tall (wrapped) at " << where;
                EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= RectTransform::kCanvasWidth &&
                            box.max.y <= RectTransform::kCanvasHeight)
                    << "off the screen at " << where;
            }
        }
    }
};
}  // namespace

TEST_P(TextFit, EveryTextFitsAtEveryWindowSize) {
    store().setInt(存档键::大字, GetParam().largerText ? 1 : 0);
    walkIn(GetParam().language);
    expectEveryTextFits();
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothTextSizes, TextFit,
                         testing::Values(Choice{"中文", false}, Choice{"英文", false}, Choice{"中文", true},
                                         Choice{"英文", true}),
                         nameOf);
