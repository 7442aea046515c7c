// tower/glass_floors.h
// The first level's gaps hold panes of glass that bear a ball from above and let it through from
// below, so a beginner who misses a jump stays on the ring instead of dropping back through the gap
// that turns under the ball. Only the panes of the ring right under the ball have their colliders
// on; every other level's panes are put away when its tower is built.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneObject;

class 玻璃托板 : public Component {
public:
    static constexpr int kLevels = 1;  // levels 1 to kLevels (as the menu counts them) keep their panes

    float m_顶面偏移 = 0;  // a pane's top above its plate's origin, units
    float m_球半径 = 0;    // the ball's radius, units

    void 重新布置() { m_待布置 = true; }  // a tower was built; its plates register in the next frame
    void onUpdate() override;

    [[nodiscard]] int 脚下数() const { return m_界; }  // panes whose tops are under the ball (tests)

private:
    struct 玻璃 {
        Ref<SceneObject> 托;  // the pane's collider, in the scene only while it bears the ball
        float 顶高 = 0;       // world height of its top
    };
    void 布置();
    void 跟随(float 球底);
    void 承托(int 界, bool on);

    std::vector<玻璃> m_玻璃;  // the tower's panes, lowest first
    int m_界 = 0;              // m_玻璃[0, m_界) lie under the ball; the highest ring of them is on
    bool m_待布置 = false;
};
