#include "platform/ui/ui_element.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_registry.h"

namespace {
UIRegistry& registryOf(World& w) {
    if (auto* r = w.service<UIRegistry>()) return *r;
    return w.setService(std::make_unique<UIRegistry>());
}
}  // namespace

void UIRegistry::add(UIElement& e) {
    for (auto& n : m_names) {
        if (n.name == e.elementName) {
            n.elements.emplace_back(&e);
            return;
        }
    }
    m_names.push_back({e.elementName, {Ref<UIElement>(&e)}});
}

void UIRegistry::remove(UIElement& e) {
    for (auto& n : m_names)
        std::erase_if(n.elements, [&](const Ref<UIElement>& r) { return !r || r.get() == &e; });
}

bool UIRegistry::empty() const {
    return std::all_of(m_names.begin(), m_names.end(), [](const Name& n) { return n.elements.empty(); });
}

void UIElement::onCreate() {
    if (!m_registered) {
        registryOf(world()).add(*this);
        m_registered = true;
    }
    m_wantShown = object().activeSelf();
}

void UIElement::onDestroy() {
    if (m_registered) registryOf(world()).remove(*this);
}

void UIElement::show(bool instant) {
    showing.invoke();
    m_wantShown = true;
    object().setActive(true);
    if (instant) {
        m_alpha = 1;
        m_animating = false;
    } else {
        m_animating = true;
        if (m_alpha >= 1) m_alpha = 0;
    }
}

void UIElement::hide(bool instant) {
    if (!instant) closing.invoke();
    m_wantShown = false;
    if (instant || !object().activeInHierarchy()) {
        m_alpha = 0;
        m_animating = false;
        object().setActive(false);
    } else {
        m_animating = true;
    }
}

bool UIElement::isVisible() const { return object().activeInHierarchy(); }

float UIElement::animationScale() const { return 0.8f + 0.2f * m_alpha; }

void UIElement::onUpdate() {
    if (!m_animating) return;
    const float step = time().deltaTime() / kAnimationSeconds;
    if (m_wantShown) {
        m_alpha = std::min(1.0f, m_alpha + step);
        if (m_alpha >= 1) m_animating = false;
    } else {
        m_alpha = std::max(0.0f, m_alpha - step);
        if (m_alpha <= 0) {
            m_animating = false;
            object().setActive(false);
        }
    }
}
