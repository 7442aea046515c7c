/*
 * Keeps tab panels and toggles in step by listening in both directions. A panel's show or animated
 * hide sets its toggle, and the toggle's change shows or hides the panel. Showing the set or
 * picking a tab by number enters that loop from one end, so the pairs must be wired first.
 */
#include "ui/tab_manager.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "ui/element_events.h"

void 分组切换管理器::onStart() {
    if (m_切换UIE列表.size() < m_切换按钮列表.size())
        log().error(fmt::format("tabs: {} has {} toggles but only {} panels; the extra toggles do nothing",
                                object().name(), m_切换按钮列表.size(), m_切换UIE列表.size()));
    // With 3 panels and 2 toggles n is 2, and the third panel stays unwired without a log line.
    const size_t n = std::min(m_切换UIE列表.size(), m_切换按钮列表.size());
    for (size_t i = 0; i < n; ++i) {
        if (!m_切换UIE列表[i] || !m_切换按钮列表[i]) {
            log().error(
                fmt::format("tabs: {} tab {} lacks its panel or toggle; not wired", object().name(), i));
            continue;
        }
        wireTab(m_切换UIE列表[i], m_切换按钮列表[i]);
    }
}

void 分组切换管理器::wireTab(const Ref<UIElement>& panel, const Ref<Toggle>& toggle) {
    auto events = 事件处理(*panel);
    // Showing the panel while its toggle is off runs show again from inside this event; that
    // second pass finds the toggle on and stops.
    events.m_On显示.addListener([toggle] {
        if (auto* t = toggle.get()) t->setIsOn(true);
    });
    events.m_On关闭.addListener([toggle] {
        if (auto* t = toggle.get()) t->setIsOn(false);
    });
    Ref<分组切换管理器> self(this);
    toggle->onValueChanged.addListener([self, panel](bool on) {
        auto* m = self.get();
        if (!m) return;
        // Recorded on turning off too, so hiding the set keeps the tab to reopen.
        m->m_当前UIE = panel;
        if (auto* p = panel.get()) m->设置UIE显隐(*p, on);
    });
}

// Falls back to the first panel while no live one is recorded.
UIElement* 分组切换管理器::currentOrFirst() const {
    if (m_当前UIE) return m_当前UIE.get();
    return m_切换UIE列表.empty() ? nullptr : m_切换UIE列表.front().get();
}

void 分组切换管理器::显隐(bool 是否显示) {
    if (是否显示) {
        for (const auto& p : m_固定UIE列表)
            if (p) p->show(true);
        if (auto* tab = currentOrFirst()) tab->show(false);
    } else {
        if (auto* tab = currentOrFirst()) tab->hide(false);
        for (const auto& p : m_固定UIE列表)
            if (p) p->hide(false);
    }
}

void 分组切换管理器::设置UIE显隐(UIElement& 当前UIE, bool 是否显示) {
    if (是否显示)
        当前UIE.show(false);
    else
        当前UIE.hide(false);
}

void 分组切换管理器::切换到指定面板(int 序号) {
    if (序号 < 0 || size_t(序号) >= m_切换按钮列表.size()) {
        log().error(fmt::format("tabs: {} has no toggle {}", object().name(), 序号));
        return;
    }
    // A toggle already on fires nothing, so its panel is not shown again.
    if (auto* t = m_切换按钮列表[size_t(序号)].get()) t->setIsOn(true);
}
