// platform/core/registry.h
// The kinds of component the World lists while they are visible (their object active in the
// hierarchy), so that the renderer and the UI painter find what to draw without walking every
// object of the scene each frame. A component class joins a list by declaring
//   static constexpr Registry kRegistry = Registry::MeshRenderer;
#pragma once

#include <cstddef>
#include <cstdint>

enum class Registry : uint8_t {
    None,
    MeshRenderer,
    Light,
    Camera,
    Particles,
    Text3D,
    UiRoot,  // a RectTransform on an object without a parent: the top of a canvas tree
    Count,
};
inline constexpr size_t kRegistryCount = size_t(Registry::Count);
