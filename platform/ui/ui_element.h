// platform/ui/ui_element.h
// A UI element (panel): shown and hidden instantly or animated (fade and scale over about 0.25 s),
// with an element name and a group name. Every element registers in the World's UI registry, by
// element name in the order names first appear, and within a name in registration order; group
// operations walk that registry. Listeners hear a show request (instant or animated) before the
// element shows, and an animated hide request before it hides; an instant hide tells no one.
// An element registers when it first wakes, or earlier when it is shown or hidden (so a panel the
// scene hides while it is being built still belongs to its group). A clone starts with no listeners:
// listeners are wiring made by hooks, which run again for the copy.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

class UIElement : public Component {
public:
    static constexpr float kAnimationSeconds = 0.25f;

    UIElement() = default;
    UIElement(const UIElement& o);

    std::string elementName;  // registry key
    std::string groupName;    // group operations select by this

    Event<> showing;  // a show was asked for (fires first)
    Event<> closing;  // an animated hide was asked for (fires first)

    void show(bool instant);
    void hide(bool instant);
    [[nodiscard]] bool isVisible() const;  // shown, or still animating out
    [[nodiscard]] bool isShown() const { return m_wantShown; }
    [[nodiscard]] float animationAlpha() const { return m_alpha; }  // 0..1 fade
    [[nodiscard]] float animationScale() const;                     // scale of the show/hide pop

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

private:
    void ensureRegistered();

    bool m_wantShown = false;
    float m_alpha = 1.0f;
    bool m_animating = false;
    bool m_registered = false;
};
