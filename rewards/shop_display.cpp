// The shop's cards restyled each frame from the items, the toggles and the coin balance.
#include "rewards/shop_display.h"

#include <algorithm>
#include <string>

#include "game/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "rewards/shop_item.h"
#include "ui/palette.h"

namespace {

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Linear blend: t = 0 gives a, t = 1 gives b; t is not clamped, so the caller keeps it in range.
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void showLabel(Toggle& use, bool inUse) {
    if (SceneObject* l = use.object().findChild(商店外观::kUseLabel)) l->setActive(!inUse);
    if (SceneObject* l = use.object().findChild(商店外观::kInUseLabel)) l->setActive(inUse);
}
}  // namespace

void 商店外观::onUpdate() {
    // Paged on the first frame the shop shows, once every card has woken and joined the shop.
    if (!m_已分页) 显示页(m_当前页);
    // States match cards by index, so a changed list size rebuilds them all. Copying the present
    // ownership keeps skins that were already owned from flashing and sounding as if just bought.
    if (m_状态.size() != m_商品列表.size()) {
        m_状态.assign(m_商品列表.size(), {});
        for (size_t i = 0; i < m_商品列表.size(); ++i)
            if (m_商品列表[i]) m_状态[i].已购买 = m_商品列表[i]->m_已购买;
    }
    for (size_t i = 0; i < m_商品列表.size(); ++i)
        if (商品* item = m_商品列表[i].get()) 刷新(*item, m_状态[i]);
    绘制一个图标();
}

// Icons are painted one a frame while the page is open, so opening the shop costs no long frame;
// the few not yet painted show as plain discs.
void 商店外观::绘制一个图标() {
    // The page is not looked at, so icons of hidden cards get painted too, in list order.
    for (const auto& item : m_商品列表) {
        if (item && item->m_商品图标 && item->m_商品图标->paintLater) {
            item->m_商品图标->paintNow();
            return;
        }
    }
}

void 商店外观::刷新(商品& item, 卡片状态& state) {
    // Only the change from not owned to owned starts the flash and the sound; state.已购买 is updated
    // right after, so the next frame does not start them again.
    if (item.m_已购买 && !state.已购买) {
        state.闪光 = m_闪光时长;
        if (m_购买音效) m_购买音效->play();
    }
    state.已购买 = item.m_已购买;
    state.闪光 = std::max(0.0f, state.闪光 - time().deltaTime());

    // A toggle that is on does not count until the item is owned.
    const bool chosen = item.m_已购买 && item.m_选择按钮 && item.m_选择按钮->isOn();
    const Color card = chosen          ? palette::kChosenCard
                       : item.m_已购买 ? palette::kOwnedCard
                                       : palette::kForSaleCard;
    // The gold fades as the time runs out: with 0.3 s left of 0.6 the blend is half. The 1e-3
    // floor avoids a division by zero when the flash length is 0.
    if (auto* background = item.object().getComponent<Image>())
        background->color = mix(card, palette::kFlash, state.闪光 / std::max(m_闪光时长, 1e-3f));
    if (item.m_商品图标图片框)
        item.m_商品图标图片框->color =
            item.m_已购买 ? item.m_颜色覆盖 : times(item.m_颜色覆盖, palette::kDimIcon);
    if (item.m_选择按钮) {
        showLabel(*item.m_选择按钮, chosen);
        if (auto* face = item.m_选择按钮->object().getComponent<Image>())
            face->color = chosen ? palette::kGold : palette::kUseGreen;
    }

    const bool affordable = 主逻辑::m_唯一实例->m_金币 >= item.m_价格;
    if (item.m_购买按钮) {
        if (auto* face = item.m_购买按钮->object().getComponent<Image>())
            face->color = affordable ? palette::kGold : palette::kTooDearButton;
    }
    if (item.m_商品价格文本) item.m_商品价格文本->color = affordable ? palette::kInk : palette::kTooDearText;
}

int 商店外观::页数() const {
    const int per = std::max(m_每页数量, 1);
    // Rounds up: 25 cards at 12 a page give (25 + 11) / 12 = 3. An empty list still counts as one
    // page, so 显示页 never takes a remainder by zero.
    return std::max(1, (int(m_商品列表.size()) + per - 1) / per);
}

void 商店外观::显示页(int 页) {
    m_已分页 = true;
    const int pages = 页数();
    // C++ keeps the sign in %, hence the added pages: of 3 pages, -1 becomes (-1 + 3) % 3 = 2, the
    // last, and 3 becomes 0.
    m_当前页 = ((页 % pages) + pages) % pages;
    for (size_t i = 0; i < m_商品列表.size(); ++i)
        if (m_商品列表[i]) m_商品列表[i]->object().setActive(int(i) / std::max(m_每页数量, 1) == m_当前页);
    // The page is counted from 0 but shown from 1.
    if (m_页码文本) m_页码文本->text = std::to_string(m_当前页 + 1) + " / " + std::to_string(pages);
}

void 商店外观::翻页(int 步) {
    显示页(m_当前页 + 步);
}
