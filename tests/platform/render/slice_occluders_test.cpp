// Plates that hide what lies beyond them: a box is called hidden only when every sight line to it
// passes through some plate's solid slices, wherever the plates' gaps have turned to, from above or
// from below, what one plate's gap lets through stopped by another, and never by a plate that
// tumbles or that the view cuts away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/slice_occluders.h"

namespace {
constexpr float kRadius = 1.9f;

// A plate of twelve 30° slices at height y, turned by yaw degrees about the y axis, without the
// slices whose index is in gaps; tilt tips it over about z, as a crumbling plate tumbles.
void plate(SliceOccluders& o, float y, float yaw, const std::string& gaps = "", float tilt = 0) {
    const Mat4 at =
        glm::rotate(glm::rotate(glm::translate(Mat4(1), Vec3(0, y, 0)), glm::radians(yaw), Vec3(0, 1, 0)),
                    glm::radians(tilt), Vec3(0, 0, 1));
    for (int i = 0; i < 12; ++i)
        if (gaps.find(char('a' + i)) == std::string::npos)
            o.add({float(i) * 30, float(i + 1) * 30, kRadius, -0.03f, 0.03f}, at);
}

bool hidden(const SliceOccluders& o, Vec3 centre, float half = 0.1f) {
    std::vector<Vec3> box;
    for (int i = 0; i < 8; ++i)
        box.push_back(Vec3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    return o.hides(box, glm::translate(Mat4(1), centre));
}
}  // namespace

TEST(SliceOccluders, ABoxIsHiddenOnlyWhenEverySightLineToItIsStoppedByAPlate) {
    struct Case {
        const char* what;
        Vec3 eye;
        Vec3 box;
        float yaw;         // the plate's turn
        const char* gaps;  // its missing slices: 'a' is 0°..30°, 'f' 150°..180°
        float tilt;        // tipped over about z
        float nearClip;
        const char* higherGaps;  // nullptr: no second plate; else the gaps of one at 1.2
        bool hidden;
    };
    // From above, the box at x 0.2 is seen across the plate at angles of about 134° to 169°, in
    // the slices 'e' and 'f'; from below likewise; at x 0 in 'f' and 'g'.
    const Vec3 above{0, 4, -5}, below{0, -2, -5};
    const Case cases[] = {
        {"under a whole plate", above, {0.2f, 0.5f, 0.5f}, 0, "", 0, 0.1f, nullptr, true},
        {"under a plate with gaps elsewhere", above, {0.2f, 0.5f, 0.5f}, 0, "ajk", 0, 0.1f, nullptr, true},
        {"seen through the gap", above, {0.2f, 0.5f, 0.5f}, 0, "f", 0, 0.1f, nullptr, false},
        {"the gap turned away with the tower", above, {0.2f, 0.5f, 0.5f}, 180, "f", 0, 0.1f, nullptr, true},
        {"a gap turned over it", above, {0.2f, 0.5f, 0.5f}, 180, "l", 0, 0.1f, nullptr, false},
        {"seen past the plate's rim", above, {0, 0.5f, -3}, 0, "", 0, 0.1f, nullptr, false},
        {"reaching up into the plate", above, {0.2f, 0.9f, 0.5f}, 0, "", 0, 0.1f, nullptr, false},
        {"above the plate, before it", above, {0.2f, 2, 0.5f}, 0, "", 0, 0.1f, nullptr, false},
        {"over a whole plate, from below", below, {0.2f, 1.5f, 0.5f}, 0, "", 0, 0.1f, nullptr, true},
        {"under it, seen from below", below, {0.2f, 0.5f, 0.5f}, 0, "", 0, 0.1f, nullptr, false},
        {"under a tumbling plate", above, {0.2f, 0.5f, 0.5f}, 0, "", 10, 0.1f, nullptr, false},
        {"under a plate the view cuts away", above, {0.2f, 0.5f, 0.5f}, 0, "", 0, 6.0f, nullptr, false},
        {"through a gap, a whole plate above", above, {0.2f, 0.5f, 0.5f}, 0, "f", 0, 0.1f, "", true},
        {"through gaps over one another", above, {0.2f, 0.5f, 0.5f}, 0, "f", 0, 0.1f, "f", false},
        {"two half plates stop it together", above, {0, 0.5f, 0.5f}, 0, "abcdef", 0, 0.1f, "hijkl", true},
        {"two plates lack the same half", above, {0, 0.5f, 0.5f}, 0, "abcdef", 0, 0.1f, "abcdef", false},
    };
    for (const Case& c : cases) {
        SliceOccluders o;
        o.begin(c.eye, glm::normalize(-c.eye), c.nearClip);
        plate(o, 1, c.yaw, c.gaps, c.tilt);
        if (c.higherGaps) plate(o, 1.2f, c.yaw, c.higherGaps);
        o.finish();
        EXPECT_EQ(hidden(o, c.box), c.hidden) << c.what;
    }
}
