// A shop item's first frame and its two controls.
#include "rewards/shop_item.h"

#include <cmath>
#include <string>

#include "game/controller.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "platform/core/scene_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

// Ownership is settled last: the stored flag is read, then 显示拥有状态 picks the visible control from
// it.
void 商品::onStart() {
    主逻辑::m_唯一实例->m_全部商品列表.emplace_back(this);
    m_商品图标图片框->sprite = m_商品图标;
    m_商品图标图片框->color = m_颜色覆盖;
    显示名称();
    m_商品价格文本->text = std::to_string(m_价格);
    连接控件();
    // Only a stored 1, the value 购买 writes, counts as owned.
    m_已购买 = store().getInt(存档键::商品状态(m_商品编号)) == 1;
    显示拥有状态();
}

// No check is needed here: 购买 returns without a change when the coins are short or the item is
// owned, and on success calls 显示拥有状态 itself.
void 商品::购买按钮_OnClick() {
    主逻辑::m_唯一实例->购买(*this);
}

void 商品::选择按钮_OnChanged(bool) {
    主逻辑::m_唯一实例->切换小球(m_商品编号, m_能量恢复倍增, m_能量上限倍增);
}

std::string 商品::属性文本(float 上限倍增, std::string_view 格式) {
    // In single precision, as the designers' numbers are: 0.6 shows +6, not +7.
    const float 十倍 = 上限倍增 * 10.0f;
    // Rounds up: a multiplier of 1.25 gives 12.5 and shows 13.
    return 文本填空(格式, std::to_string(int(std::ceil(十倍))));
}

void 商品::显示拥有状态() {
    // An item not yet owned offers its buy button; choosing it comes only after buying.
    m_选择按钮->object().setActive(m_已购买);
    m_购买按钮->object().setActive(!m_已购买);
}

void 商品::显示名称() {
    const 语言本地化控制& 语言 = *主逻辑::m_唯一实例->m_当前语言本地化控制;
    // The untranslated name is the lookup key; when it is missing, the attribute text is left as
    // it was.
    if (const std::string* 译名 = 语言.m_当前动态语言配置.find(m_商品名称)) {
        m_商品名称文本->text = *译名;
        m_商品属性文本->text = 属性文本(m_能量上限倍增, 语言.格式("能量属性"));
    } else {
        m_商品名称文本->text = m_商品名称;
    }
}

void 商品::连接控件() {
    // Each callback holds this Ref and checks it first, so a call that finds the item gone does
    // nothing.
    const Ref<商品> self(this);
    if (auto* 语言 = 主逻辑::m_唯一实例->m_当前语言本地化控制.get())
        语言->m_语言已切换.addListener(object(), [self] {
            if (auto* item = self.get()) item->显示名称();
        });
    m_购买按钮->onClick.addListener([self] {
        if (auto* item = self.get()) item->购买按钮_OnClick();
    });
    m_选择按钮->onValueChanged.addListener([self](bool on) {
        if (auto* item = self.get()) item->选择按钮_OnChanged(on);
    });
}
