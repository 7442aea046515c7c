// tower/plate.h
// One layer of the tower. (Being built.)
#pragma once

#include "platform/core/component.h"
#include "tower/difficulty.h"

class 层控制 : public Component {
public:
    层难度 m_当前层难度 = 层难度::无;  // decides the template list
    bool m_临时层板 = false;          // registers nowhere when set
};
