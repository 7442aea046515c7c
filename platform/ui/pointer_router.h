// platform/ui/pointer_router.h
// Routes the pointer to the UI before the game sees it. A press over a control (the top-most
// visible thing under the pointer, or the button a label belongs to) is claimed by the UI, so that
// the game reads no tap and no drag for it; its release clicks the control when the pointer is
// still over it. The click runs inside the input phase of the frame, and a listener that throws logs
// one line naming the control and the entry point; the frame goes on. A press anywhere else (blank
// space, a panel, a text) is the game's, as on a phone where the whole screen is the tower.
#pragma once

#include "platform/core/ref.h"

class World;
class Input;
class SceneObject;

class PointerRouter {
public:
    explicit PointerRouter(World& w) : m_world(w) {}
    // Puts a router on the World's input, once; later calls do nothing.
    static void install(World& w);
    void route(Input& in);

private:
    void press(Input& in);
    void release(Input& in);
    void setPressed(bool pressed);
    [[nodiscard]] SceneObject* controlAt(Input& in) const;

    World& m_world;
    Ref<SceneObject> m_pressed;  // the control the current press went down on
};
