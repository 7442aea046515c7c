/*
 * Moves a single focus over the controls of a World and clicks the one it rests on. The list of
 * candidates is laid out afresh for every move, press and query, so nothing cached can go out of
 * date; only a reference to the focused control is kept between calls. That reference may outlive
 * the control's turn on screen, which is why it is looked up in the list before use.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <memory>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"

namespace {
// A Button decides alone when the object has one; the Toggle is asked only without it.
bool interactable(SceneObject& o) {
    if (auto* b = o.getComponent<Button>()) return b->interactable && b->isActive();
    if (auto* t = o.getComponent<Toggle>()) return t->interactable && t->isActive();
    return false;
}

// Reading order: the placed controls by the height of their centres, then grouped into rows (a
// control whose centre is still within the first of the row's height joins it), each row left to
// right.
std::vector<SceneObject*> readingOrder(std::vector<UiPlaced> controls) {
    // Screen y grows upwards, so the greater centre comes first.
    std::stable_sort(controls.begin(), controls.end(), [](const UiPlaced& a, const UiPlaced& b) {
        return a.rect.centre().y > b.rect.centre().y;
    });
    std::vector<SceneObject*> out;
    for (size_t row = 0; row < controls.size();) {
        // Rows are measured against their first control, not the previous one, so a staircase of
        // controls cannot drift into one row. With a first control from y 100 to 200, a centre at
        // 110 joins and one at 90 starts the next row.
        size_t end = row + 1;
        while (end < controls.size() && controls[end].rect.centre().y >= controls[row].rect.min.y) ++end;
        std::stable_sort(controls.begin() + long(row), controls.begin() + long(end),
                         [](const UiPlaced& a, const UiPlaced& b) { return a.rect.min.x < b.rect.min.x; });
        for (size_t i = row; i < end; ++i) out.push_back(controls[i].object);
        row = end;
    }
    return out;
}
}  // namespace

UiFocus& UiFocus::of(World& w) {
    if (auto* f = w.service<UiFocus>()) return *f;
    return w.setService(std::make_unique<UiFocus>());
}

std::vector<SceneObject*> UiFocus::focusable(World& w) {
    const Vec2 screen{float(w.screen().width()), float(w.screen().height())};
    const auto placed = UiLayout::visible(w, screen);
    std::vector<UiPlaced> controls;
    for (const UiPlaced& p : placed) {
        if (!interactable(*p.object)) continue;
        // What a click at its centre would press: a control under another panel presses nothing.
        if (UiLayout::controlOf(UiLayout::topAt(placed, p.rect.centre())) != p.object) continue;
        controls.push_back(p);
    }
    return readingOrder(std::move(controls));
}

bool UiFocus::move(World& w, int step, SceneObject* start) {
    const auto controls = focusable(w);
    if (controls.empty()) {
        m_focused = {};
        return false;
    }
    const long n = long(controls.size());
    const auto at = std::find(controls.begin(), controls.end(), m_focused.get());
    long i = 0;
    if (at != controls.end()) {
        // The remainder of a negative number is negative in C++, hence the second round: of 3
        // controls, stepping -1 from index 0 gives -1, then 2.
        i = ((at - controls.begin() + step) % n + n) % n;
    } else if (const auto s = std::find(controls.begin(), controls.end(), start); s != controls.end()) {
        // Lands on start itself; the step is not applied on top.
        i = s - controls.begin();
    } else {
        i = step < 0 ? n - 1 : 0;
    }
    m_focused = Ref<SceneObject>(controls[size_t(i)]);
    return true;
}

SceneObject* UiFocus::focused(World& w) const {
    SceneObject* o = m_focused.get();
    if (!o) return nullptr;
    const auto controls = focusable(w);
    return std::find(controls.begin(), controls.end(), o) != controls.end() ? o : nullptr;
}

bool UiFocus::press(World& w) {
    // Checks again at the moment of the press, since the control may have been covered or disabled
    // after the last move.
    SceneObject* o = focused(w);
    if (!o) {
        m_focused = {};
        return false;
    }
    if (auto* b = o->getComponent<Button>()) w.guarded(*b, "onClick", [b] { b->click(); });
    if (auto* t = o->getComponent<Toggle>()) w.guarded(*t, "onValueChanged", [t] { t->click(); });
    return true;
}
