/*
 * Runs the show and hide life of a panel: a request sets the wanted state, onUpdate moves the
 * alpha towards it, and an animated hide deactivates the object only when the alpha reaches 0.
 * Registration goes through a per-World service made on first need, happens once per element, and
 * installs the pointer routing as well.
 */
#include "platform/ui/ui_element.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_registry.h"

namespace {
UIRegistry& registryOf(World& w) {
    if (auto* r = w.service<UIRegistry>()) return *r;
    return w.setService(std::make_unique<UIRegistry>());
}
}  // namespace

void UIRegistry::add(UIElement& e) {
    m_elements.emplace_back(&e);
}

void UIRegistry::remove(UIElement& e) {
    // Sweeps out references whose element is already gone along with the one asked for.
    std::erase_if(m_elements, [&](const Ref<UIElement>& r) { return !r || r.get() == &e; });
}

bool UIRegistry::empty() const {
    return std::none_of(m_elements.begin(), m_elements.end(),
                        [](const Ref<UIElement>& r) { return bool(r); });
}

const std::string& UIRegistry::nameOf(const UIElement& e) {
    return e.elementName;
}

std::vector<const std::string*> UIRegistry::names() const {
    std::vector<const std::string*> out;
    for (const auto& r : m_elements) {
        const UIElement* e = r.get();
        if (!e) continue;
        // Compares the text, not the pointer, so elements sharing a name give one entry, at the
        // place of the first.
        if (std::none_of(out.begin(), out.end(), [&](const std::string* n) { return *n == e->elementName; }))
            out.push_back(&e->elementName);
    }
    return out;
}

// Leaves m_registered false, so the copy registers itself under its own address.
UIElement::UIElement(const UIElement& o)
    : Component(o),
      elementName(o.elementName),
      groupName(o.groupName),
      m_wantShown(o.m_wantShown),
      m_alpha(o.m_alpha),
      m_animating(o.m_animating) {}

void UIElement::ensureRegistered() {
    if (m_registered) return;
    registryOf(world()).add(*this);
    PointerRouter::install(world());
    m_registered = true;
}

void UIElement::onCreate() {
    ensureRegistered();
    m_wantShown = object().activeSelf();
}

void UIElement::onDestroy() {
    if (m_registered) registryOf(world()).remove(*this);
}

void UIElement::show(bool instant) {
    ensureRegistered();
    showing.invoke();
    m_wantShown = true;
    object().setActive(true);
    if (instant) {
        m_alpha = 1;
        m_animating = false;
    } else {
        m_animating = true;
        // Only a fully opaque panel restarts from 0; one caught at 0.4 while hiding fades back in
        // from 0.4.
        if (m_alpha >= 1) m_alpha = 0;
    }
}

void UIElement::hide(bool instant) {
    ensureRegistered();
    if (!instant) closing.invoke();
    m_wantShown = false;
    // A panel already out of sight has nothing to fade, so it ends at once, and alpha 0 lets a
    // later animated show start from nothing.
    if (instant || !object().activeInHierarchy()) {
        m_alpha = 0;
        m_animating = false;
        object().setActive(false);
    } else {
        m_animating = true;
    }
}

bool UIElement::isVisible() const {
    return object().activeInHierarchy();
}

float UIElement::animationScale() const {
    // Alpha 0 gives 0.8, alpha 0.5 gives 0.9 and alpha 1 the full size.
    return 0.8f + 0.2f * m_alpha;
}

void UIElement::onUpdate() {
    if (!m_animating) return;
    // The frame clock, not game time: a panel still fades in over a frozen run.
    const float step = time().unscaledDeltaTime() / kAnimationSeconds;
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
