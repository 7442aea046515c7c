// tower/plate.h
// One layer of the tower. Templates tell the controller which list they belong to; clones made
// for a tower join the generated list and stay hidden until the crumble window reaches them.
#pragma once

#include "platform/core/component.h"
#include "tower/difficulty.h"

class 主逻辑;

class 层控制 : public Component {
public:
    层难度 m_当前层难度 = 层难度::无;  // which template list a template joins
    bool m_临时层板 = false;           // registers nowhere when set

    void onStart() override;                    // registration
    void onOverlap(const Contact&) override {}  // entering the plate's trigger volume does nothing
    void 破碎();                                // turn into falling debris, gone after 5 seconds

    static constexpr float kDebrisSeconds = 5.0f;  // life of a broken plate's debris

private:
    void 登记模板(主逻辑& g);
    void 破碎声音(主逻辑& g);
    void 散落();
    void 连击反馈(主逻辑& g);
};
