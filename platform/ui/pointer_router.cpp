/*
 * Turns raw pointer state into button and toggle clicks, once per call of route from the Input's
 * router callback. A press claims the pointer and remembers its control; later calls refresh the
 * pressed look, and the release clicks if the layout still finds the same control. The layout is
 * rebuilt for each hit test, so a control that moved or hid in between is judged by where it is
 * now.
 */
#include "platform/ui/pointer_router.h"

#include <memory>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"

void PointerRouter::install(World& w) {
    if (w.input().hasRouter()) return;
    auto& router = w.setService(std::make_unique<PointerRouter>(w));
    w.input().setRouter([&router](Input& in) { router.route(in); });
}

void PointerRouter::route(Input& in) {
    // Press comes before release, so a down and an up seen in one call still make a click.
    if (in.rawDown() && !in.claimed()) press(in);
    if (m_pressed && in.rawHeld() && !in.rawDown()) setPressed(controlAt(in) == m_pressed.get());
    if (in.rawUp() && in.claimed()) release(in);
}

SceneObject* PointerRouter::controlAt(Input& in) const {
    const Vec2 screen{float(m_world.screen().width()), float(m_world.screen().height())};
    const auto placed = UiLayout::visible(m_world, screen);
    return UiLayout::controlOf(UiLayout::topAt(placed, in.pointerPosition()));
}

void PointerRouter::press(Input& in) {
    SceneObject* control = controlAt(in);
    if (!control) return;
    in.claim();
    m_pressed = Ref<SceneObject>(control);
    setPressed(true);
}

// The click: only when the release is still over the control the press went down on.
void PointerRouter::release(Input& in) {
    SceneObject* control = m_pressed.get();
    // Must run before m_pressed is emptied, since setPressed finds its control through it.
    setPressed(false);
    m_pressed = {};
    if (!control || controlAt(in) != control) return;
    if (auto* b = control->getComponent<Button>()) m_world.guarded(*b, "onClick", [b] { b->click(); });
    if (auto* t = control->getComponent<Toggle>()) m_world.guarded(*t, "onValueChanged", [t] { t->click(); });
}

void PointerRouter::setPressed(bool pressed) {
    SceneObject* o = m_pressed.get();
    if (!o) return;
    if (auto* b = o->getComponent<Button>()) b->pressed = pressed;
    if (auto* t = o->getComponent<Toggle>()) t->pressed = pressed;
}
