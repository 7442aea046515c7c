// ball/height_follow.h
// Keeps its object at the height of a named marker (its own x and z stay), so that whatever hangs
// under it, the camera above all, climbs with the ball.
#pragma once

#include <string>

#include "game/scene_names.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneObject;

class 高度跟随 : public Component {
public:
    std::string m_目标名称 = 场景物体::层板指示位;  // name of the marker to follow
    float m_高度偏移 = 0;                           // world units above the marker
    Ref<SceneObject> m_目标;                        // the marker once found

    void onUpdate() override;
};
