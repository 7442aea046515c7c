// rewards/achievement.h
// A score achievement of the achievement panel: its claim button shows once a run's current score
// reaches the required score, until the entry is claimed (kept in stored settings under m_编号).
// The entry adds itself to the controller's list on its first frame, so its object must be awake
// at launch even while the panel that shows its button is closed.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneObject;

class 成就奖励 : public Component {
public:
    int m_所需分数 = 100;                 // score from which the claim button shows
    Ref<SceneObject> m_关联奖励获取按钮;  // claim button, shown while claimable
    Ref<SceneObject> m_关联已领取提示;    // note shown once claimed
    bool m_已领取 = false;                // claimed
    std::string m_编号;                   // stored-settings key of the claimed flag

    void onStart() override;  // registration and the stored claimed state
    // Fed the current score every frame; shows the claim button, never hides it.
    void 更新状态(int 当前分数);
    void 领取();  // called by the claim button

private:
    void 显示已领取();  // button hidden, note shown
};
