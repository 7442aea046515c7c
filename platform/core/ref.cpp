/*
 * Checks references by generation and redirects copied ones during cloning. While a CloneContext
 * exists, the copy constructor notes live Refs to objects carrying its stamp; remap then points
 * them at the twins.
 */
#include "platform/core/ref.h"

#include "platform/core/clone_context.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace {
thread_local CloneContext* t_context = nullptr;
}

RefBase::RefBase(const RefBase& o)
    : m_owner(o.m_owner), m_component(o.m_component), m_generation(o.m_generation) {
    if (t_context && m_owner) CloneContext::noteCopy(*this);
}

bool RefBase::alive() const {
    return m_owner && m_owner->m_alive && m_owner->m_generation == m_generation;
}

void RefBase::set(SceneObject* owner, Component* component) {
    m_owner = owner;
    m_component = component;
    m_generation = owner ? owner->m_generation : 0;
}

SceneObject* RefBase::ownerOf(Component* c) {
    return &c->object();
}

// Contexts nest through m_previous, so they must be destroyed in reverse order of creation.
CloneContext::CloneContext(uint32_t stamp) : m_stamp(stamp), m_previous(t_context) {
    t_context = this;
}

CloneContext::~CloneContext() {
    t_context = m_previous;
}

void CloneContext::noteCopy(RefBase& copy) {
    if (copy.m_owner->m_cloneStamp == t_context->m_stamp && copy.alive())
        t_context->m_fixups.push_back(&copy);
}

void CloneContext::remap() {
    for (RefBase* r : m_fixups) {
        SceneObject* src = r->m_owner;
        SceneObject* twin = src->m_cloneTwin;
        if (!twin) continue;
        Component* comp = nullptr;
        if (r->m_component) {
            const auto& from = src->components();
            const auto& to = twin->components();
            // Components are paired by index: the source's third maps to the twin's third. Without
            // a counterpart the Ref keeps its old target.
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                if (from[i].get() == r->m_component) {
                    comp = to[i].get();
                    break;
                }
            }
            if (!comp) continue;
        }
        r->set(twin, comp);
    }
    m_fixups.clear();
}
