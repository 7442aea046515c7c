// rewards/shop_item.h
// One ball skin in the shop panel: its name, price and attribute texts, its icon, a buy button
// while it is not owned and a select toggle once it is. Buying goes through the controller's 购买,
// choosing through 切换小球; ownership is kept in stored settings under "商品状态" + 商品编号.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class Button;
class Toggle;
class Text;
class Image;
class Sprite;

class 商品 : public Component {
public:
    bool m_已购买 = false;               // owned; read from stored settings on the first frame
    int m_商品编号 = 0;                  // index into the ball model and sound lists; ownership key suffix
    Ref<Button> m_购买按钮;              // buy button, shown while not owned
    Ref<Toggle> m_选择按钮;              // select toggle, shown once owned
    Ref<Text> m_商品名称文本;            // name text
    Ref<Text> m_商品价格文本;            // price text, in coins
    Ref<Text> m_商品属性文本;            // attribute text: the energy cap as "+N Power"
    Ref<Image> m_商品图标图片框;         // icon image
    std::shared_ptr<Sprite> m_商品图标;  // icon sprite
    Color m_颜色覆盖{0, 0, 0, 0};        // tint given to the icon image (RGBA)
    int m_价格 = 1;                      // price in coins
    std::string m_商品名称 = "未命名";   // item name; also its key in the dynamic language table
    float m_能量恢复倍增 = 1.0f;         // energy refilled per second while this skin is chosen
    float m_能量上限倍增 = 1.0f;         // energy cap multiplier while this skin is chosen

    void onStart() override;  // joins the shop list, fills the texts, wires the controls
    void 购买按钮_OnClick();
    void 选择按钮_OnChanged(bool 新值);  // any change, on or off, chooses this skin

    // The attribute text for an energy cap multiplier: "+" ceil(multiplier x 10) " Power".
    // "+N Power" (or the language's own pattern, N where it says {0}), N the cap multiplier x 10
    // rounded up.
    [[nodiscard]] static std::string 属性文本(float 上限倍增, std::string_view 格式 = "+{0} Power");
    void 显示拥有状态();  // the select toggle when owned, the buy button otherwise

private:
    void 显示名称();  // translated name and attribute text, or the plain name
    void 连接控件();  // the buy button and the select toggle call this item
};
