// platform/core/clone_context.h
// While a hierarchy is cloned, Refs copied into the new components that point into the source
// hierarchy are collected here and, once every copy exists, pointed at the copies.
#pragma once

#include <cstdint>
#include <vector>

class RefBase;

class CloneContext {
public:
    explicit CloneContext(uint32_t stamp);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Called by a Ref's copy constructor: files the new Ref when it points into the source.
    static void noteCopy(RefBase& copy);
    // Points every filed Ref at the copy of its target.
    void remap();

private:
    uint32_t m_stamp;
    std::vector<RefBase*> m_fixups;
    CloneContext* m_previous;
};
