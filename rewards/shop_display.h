// rewards/shop_display.h
// How the shop shows what the player has: the chosen skin's card lit up and its toggle saying it
// is in use, owned skins in full colour, skins still for sale dimmed with their price, a price the
// coins cannot pay in red on a greyed button, and a bought skin's card flashing gold to the sound
// of coins. It only looks: buying and choosing stay with the items and the controller.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class 商品;
class AudioSource;
class SceneObject;

class 商店外观 : public Component {
public:
    std::vector<Ref<商品>> m_商品列表;  // the cards shown, one per shop item (scene-set)
    Ref<AudioSource> m_购买音效;        // played when an item turns owned (scene-set)
    float m_闪光时长 = 0.6f;            // seconds a bought card flashes

    void onUpdate() override;  // restyles every card; only while the shop page is shown

    // The card's use toggle shows one of two labels: "使用" (use) and "使用中" (in use).
    static constexpr const char* kUseLabel = "使用文字";
    static constexpr const char* kInUseLabel = "使用中文字";

private:
    struct 卡片状态 {
        bool 已购买 = false;  // owned when last seen
        float 闪光 = 0;       // seconds of flash left
    };
    void 刷新(商品& item, 卡片状态& state);
    void 绘制一个图标();
    std::vector<卡片状态> m_状态;
};
