// rewards/shop_display.h
// How the shop shows what the player has: the chosen skin's card lit up and its toggle saying it
// is in use, owned skins in full colour, skins still for sale dimmed with their price, a price the
// coins cannot pay in red on a greyed button, and a bought skin's card flashing gold to the sound
// of coins. The cards come a page at a time, so every card fits the panel at full size. It only
// looks: buying and choosing stay with the items and the controller.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class 商品;
class AudioSource;
class SceneObject;
class Text;

class 商店外观 : public Component {
public:
    std::vector<Ref<商品>> m_商品列表;  // the cards shown, one per shop item (scene-set)
    Ref<AudioSource> m_购买音效;        // played when an item turns owned (scene-set)
    Ref<Text> m_页码文本;               // "page / pages" between the page buttons (scene-set)
    float m_闪光时长 = 0.6f;            // seconds a bought card flashes
    int m_每页数量 = 12;                // cards shown at once, a page of the shop

    void onUpdate() override;  // restyles every card; only while the shop page is shown
    void 显示页(int 页);       // shows that page's cards only (wraps round at either end)
    void 翻页(int 步);         // the page buttons: one page on (+1) or back (-1)
    [[nodiscard]] int 当前页() const { return m_当前页; }
    [[nodiscard]] int 页数() const;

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
    int m_当前页 = 0;       // 0-based
    bool m_已分页 = false;  // the cards off the current page have been hidden
};
