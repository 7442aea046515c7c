// ball/drag_binding.h
// Runs the controller's drag rotation once a frame while a run is on, so that the player can turn
// the tower; behind the failure panel and the pause panel the tower is left alone, but a drag the
// pause cut short still ends when the finger lifts.
#pragma once

#include "platform/core/component.h"

class 拖动旋转绑定 : public Component {
public:
    void onUpdate() override;
};
