// tower/glass_floors.h
// The first level's gaps hold panes of glass that bear a ball from above and let it through from
// below, so a beginner who misses a jump stays on the ring instead of dropping back through the gap
// that turns under the ball. Only the panes of the ring right under the ball have their colliders
// on; every other level's panes are put away when its tower is built. Only the panes that can still
// bear the ball are drawn (its ring and those above): a ring the ball has climbed past fades out
// and is no longer drawn, and shows again if the ball is put back on it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneObject;
class 主逻辑;
class MeshRenderer;
class Material;

class 玻璃托板 : public Component {
public:
    static constexpr int kLevels = 1;  // levels 1 to kLevels (as the menu counts them) keep their panes

    float m_顶面偏移 = 0;     // a pane's top above its plate's origin, units
    float m_球半径 = 0;       // the ball's radius, units
    float m_褪色秒数 = 0.3f;  // seconds a ring the ball has climbed past takes to fade out

    void 重新布置() { m_待布置 = true; }  // a tower was built; its plates register in the next frame
    void onUpdate() override;

    [[nodiscard]] int 脚下数() const { return m_界; }  // panes whose tops are under the ball (tests)

private:
    struct 玻璃 {
        Ref<SceneObject> 托;   // the pane's collider, in the scene only while it bears the ball
        Ref<MeshRenderer> 面;  // the pane's look, drawn only while it can still bear the ball
        float 顶高 = 0;        // world height of its top
    };
    enum class 外观 { 隐, 褪, 显 };  // undrawn, fading out, drawn as glass

    void 布置();
    void 落影(const 主逻辑& g) const;
    void 跟随(float 球底);
    void 承托(int 界, bool on);
    [[nodiscard]] int 环底(int 界) const;
    void 画到(int 底, bool 即刻);
    void 褪色(bool 即刻);
    void 设外观(int from, int to, 外观 look);

    std::vector<玻璃> m_玻璃;  // the tower's panes, lowest first
    int m_界 = 0;              // m_玻璃[0, m_界) lie under the ball; the highest ring of them is on
    int m_画界 = 0;            // m_玻璃[m_画界, end) are drawn as glass
    int m_褪界 = 0;            // m_玻璃[m_褪界, m_画界) fade out; those below are not drawn
    float m_已褪 = 0;          // seconds the fading panes have faded
    bool m_待布置 = false;
    bool m_新塔 = false;                   // the first placement after a build happens at once
    std::shared_ptr<Material> m_玻璃材质;  // the panes' own look, shared by every pane
    std::shared_ptr<Material> m_褪色材质;  // the one look of the panes fading out
};
