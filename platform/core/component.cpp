#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

Component::Component(const Component& o) : m_cloner(o.m_cloner), m_routines(o.m_routines), m_hooks(o.m_hooks) {}

Transform& Component::transform() const { return m_object->transform(); }
World& Component::world() const { return m_object->world(); }
bool Component::isActive() const { return m_object && m_object->activeInHierarchy(); }
Log& Component::log() const { return world().log(); }
Random& Component::random() const { return world().random(); }
const Time& Component::time() const { return world().time(); }
Input& Component::input() const { return world().input(); }
Screen& Component::screen() const { return world().screen(); }
SettingsStore& Component::store() const { return world().store(); }

void Component::startRoutine(Routine routine, std::string name) {
    world().routines().start(*this, std::move(routine), std::move(name));
}

bool Component::startRoutine(std::string_view name) {
    for (const auto& r : m_routines) {
        if (r.name == name) {
            world().routines().start(*this, r.make(*this), r.name);
            return true;
        }
    }
    log().info("no routine named '" + std::string(name) + "' on " + m_object->name());
    return false;
}

void Component::stopRoutine(std::string_view name) { world().routines().stop(*this, name); }

void Component::stopAllRoutines() { world().routines().stopAll(*this); }
