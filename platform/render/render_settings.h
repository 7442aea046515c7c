// platform/render/render_settings.h
// The World's global render state: fog and ambient light.
#pragma once

#include "platform/core/math.h"

class RenderSettings {
public:
    bool fog = false;               // fog enabled
    float fogStartDistance = 0.0f;  // world units from the camera where fog begins
    float fogEndDistance = 300.0f;  // where it is full
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    Color ambientLight{0.3f, 0.3f, 0.35f, 1};
};
