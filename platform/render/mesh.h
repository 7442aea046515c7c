// platform/render/mesh.h
// A triangle mesh built in code: positions, normals, optional vertex colours and indices. Shared by renderers
// and colliders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

class Mesh {
public:
    Mesh() : m_identity(nextIdentity()) {}
    // A copy is a mesh of its own: caches keyed by the source never serve it.
    Mesh(const Mesh& o)
        : name(o.name),
          positions(o.positions),
          normals(o.normals),
          colors(o.colors),
          indices(o.indices),
          closed(o.closed),
          solidRadius(o.solidRadius),
          solidSlice(o.solidSlice),
          partStarts(o.partStarts),
          partPlanes(o.partPlanes),
          standalone(o.standalone),
          m_identity(nextIdentity()) {}
    Mesh& operator=(const Mesh& o) {
        name = o.name;
        positions = o.positions;
        normals = o.normals;
        colors = o.colors;
        indices = o.indices;
        closed = o.closed;
        solidRadius = o.solidRadius;
        solidSlice = o.solidSlice;
        partStarts = o.partStarts;
        partPlanes = o.partPlanes;
        standalone = o.standalone;
        ++m_gpuVersion;
        return *this;
    }

    // This mesh among every mesh of the process, never reused: a cache keyed by a mesh's address
    // checks it, so a mesh freed and another made at the same address is not taken for the first.
    [[nodiscard]] uint64_t identity() const { return m_identity; }

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;      // per-vertex tint times the material colour; empty: white
    std::vector<uint32_t> indices;  // three per triangle
    // A solid without holes whose triangles all wind clockwise seen from outside: its inner faces
    // are never seen, so the renderer skips them. Open or mixed meshes stay drawn from both sides.
    bool closed = false;
    // The radius of an upright cylinder about the mesh's y axis, as tall as the mesh, that the mesh
    // fills wholly (a column): the renderer skips what lies entirely behind it. 0: none.
    float solidRadius = 0;
    // A slice of an upright cylinder about the mesh's y axis that the mesh fills wholly (a plate's
    // segment, out to its rim's nearest reach): the renderer skips what the plates in front hide.
    struct Slice {
        float a0Degrees = 0, a1Degrees = 0;  // 0 along +z, growing towards +x; a0 < a1
        float radius = 0;                    // 0: the mesh fills none
        float bottom = 0, top = 0;           // heights
    };
    Slice solidSlice;
    // The triangles fall into parts that the renderer leaves out apart when they are hidden (a
    // plate's inner ground, often hidden by the plate above, and its rim, seen more often): the
    // first index of each part after the first, in order. Empty: one part.
    std::vector<uint32_t> partStarts;
    // For each part, the first included: the plane all of its faces lie in, facing out along it
    // (xyz its unit normal, w its distance from the origin along it). A closed mesh's part is left
    // out of the draw while the eye is behind its plane, where every face of it faces away (a
    // plate's top seen from below). A zero normal, or no entry: faces facing several ways, drawn.
    std::vector<Vec4> partPlanes;
    // A mesh that leaves out faces its neighbours cover (a plate segment's ends against the next
    // segment of its ring): the same look with every face, to draw in its place once it stands apart
    // from them (the pieces of a broken plate). Empty: it has every face already.
    std::shared_ptr<Mesh> standalone;
    uint32_t m_gpuVersion = 0;  // bumped when the data changes, for the renderer's cache

private:
    static uint64_t nextIdentity() {
        static uint64_t last = 0;  // meshes are made on the main thread only
        return ++last;
    }
    uint64_t m_identity;
};
