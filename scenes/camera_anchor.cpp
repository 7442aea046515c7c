/*
 * Takes the object's height once at start; later movement does not change it.
 */
#include "scenes/camera_anchor.h"

#include "platform/core/transform.h"

void 主摄像机控制::onStart() {
    m_Y偏移量 = transform().position().y;
}
