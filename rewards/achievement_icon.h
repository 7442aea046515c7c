// rewards/achievement_icon.h
// The star of an achievement row: gold once the goal is reached (its claim button or its claimed
// note shows), a dim grey outline of itself while it is still locked, so the list tells reached
// from not reached at a glance.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Image;
class SceneObject;

class 成就图标显示 : public Component {
public:
    Ref<Image> m_图标;              // the row's star
    Ref<SceneObject> m_领取按钮;    // the row's claim button, shown while the goal can be claimed
    Ref<SceneObject> m_已领取提示;  // the row's claimed note

    void onUpdate() override;
};
