// The skins' meshes. Most are surfaces of revolution (a profile turned about the y axis) or
// spheres with a colour pattern painted from the direction of each vertex; the cheese is made of
// flat faces. Patterns are sampled at the vertices, so the grids are fine enough (a few thousand
// vertices a ball) for the stripes and seams to read at the ball's size on screen.
#include "content/skin_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/mesh.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float R = skin_meshes::kRadius;

Color mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// A smooth pseudo-random value in [-1, 1] over the unit sphere: a few fixed waves.
float lumps(Vec3 d, float scale) {
    return (std::sin(d.x * 3.1f * scale + 1.3f) * std::sin(d.y * 2.7f * scale + 0.4f) +
            std::sin(d.z * 3.7f * scale + 2.1f) * std::sin(d.x * 1.9f * scale + d.y * 2.3f * scale)) *
           0.5f;
}
// Fine speckle from a hash of the direction: 0 or 1.
bool speckle(Vec3 d, float density) {
    const float h = std::sin(glm::dot(d, Vec3(127.1f, 311.7f, 74.7f))) * 43758.547f;
    return h - std::floor(h) < density;
}

// The direction of the sphere point at u (0 top pole, 1 bottom) and v (turns around y).
Vec3 sphereDirection(float u, float v) {
    const float theta = kPi * u, phi = 2 * kPi * v;
    return {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
}

// Builds a skin mesh part by part. A curved part's normals are averaged over the faces that meet
// at each vertex, and a row that closes to one point (a pole, a tube's end) shares one normal, so
// round parts shade smooth; a flat part keeps its face's normal; edges between parts stay sharp.
class SkinBuilder {
public:
    using Place = std::function<Vec3(float u, float v)>;
    using Paint = std::function<Color(Vec3 p, float u, float v)>;

    // A grid of rows by cols quads, closed around v; u runs from 0 to 1 down the surface.
    void surface(int rows, int cols, const Place& place, const Paint& paint, bool closed = true) {
        const auto first = uint32_t(m_mesh->positions.size());
        const int ring = closed ? cols : cols + 1;  // an open strip keeps its last column
        m_rows.push_back({first, rows + 1, ring});
        for (int i = 0; i <= rows; ++i) {
            for (int j = 0; j < ring; ++j) {
                const float u = float(i) / float(rows), v = float(j) / float(cols);
                const Vec3 p = place(u, v);
                vertex(p, paint(p, u, v));
            }
        }
        const auto at = [&](int i, int j) { return first + uint32_t(i * ring + (j % ring)); };
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                triangle(at(i, j), at(i + 1, j), at(i, j + 1));
                triangle(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
            }
        }
    }
    // A sphere of radius r at centre c, its radius scaled per axis and displaced by bump.
    void sphere(int rows, int cols, Vec3 c, Vec3 radii, const std::function<float(Vec3)>& bump,
                const std::function<Color(Vec3)>& paint) {
        surface(
            rows, cols,
            [&](float u, float v) {
                const Vec3 d = sphereDirection(u, v);
                return c + d * radii * (1.0f + bump(d));
            },
            [&](Vec3, float u, float v) { return paint(sphereDirection(u, v)); });
    }
    // A flat quad a-b-c-d (clockwise seen from outside) cut into n by n cells, painted by position;
    // b and c may be one point, for a triangle.
    void flat(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int n, const std::function<Color(Vec3)>& paint) {
        const auto first = uint32_t(m_mesh->positions.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const float s = float(j) / float(n), t = float(i) / float(n);
                const Vec3 p = glm::mix(glm::mix(a, b, s), glm::mix(d, c, s), t);
                vertex(p, paint(p));
            }
        }
        m_flats.push_back(
            {first, uint32_t(m_mesh->positions.size()), glm::normalize(glm::cross(b - a, d - a))});
        const auto at = [&](int i, int j) { return first + uint32_t(i * (n + 1) + j); };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
                triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        }
    }
    // Turns every point built so far: for parts modelled about another axis.
    void turn(const glm::mat3& m) {
        for (Vec3& p : m_mesh->positions) p = m * p;
        for (Flat& f : m_flats) f.normal = m * f.normal;
    }
    // Every skin is a solid wound clockwise from outside (its parts may pass into each other), so the
    // renderer draws only the faces turned to the camera.
    std::shared_ptr<Mesh> done(const char* name) {
        m_mesh->name = name;
        m_mesh->closed = true;
        smoothNormals();
        return std::move(m_mesh);
    }

private:
    struct Grid {
        uint32_t first;  // its first vertex
        int rows, ring;  // rows of vertices, vertices a row
    };
    struct Flat {
        uint32_t first, end;  // its vertices
        Vec3 normal;          // the face's
    };

    void vertex(Vec3 p, Color c) {
        m_mesh->positions.push_back(p);
        m_mesh->colors.push_back(c);
    }
    // Skips the slivers a pole or a closed profile end makes.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = m_mesh->positions;
        if (glm::length(glm::cross(p[b] - p[a], p[c] - p[a])) < 1e-10f) return;
        m_mesh->indices.insert(m_mesh->indices.end(), {a, b, c});
    }
    void smoothNormals() {
        auto& m = *m_mesh;
        std::vector<Vec3> sum(m.positions.size(), Vec3(0));
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            for (uint32_t k : {a, b, c}) sum[k] += n;
        }
        for (const Grid& g : m_rows)
            for (int i = 0; i < g.rows; ++i)
                weldIfPoint(sum, g.first + uint32_t(i * g.ring), uint32_t(g.ring));
        m.normals.resize(m.positions.size());
        for (size_t i = 0; i < sum.size(); ++i) {
            const float len = glm::length(sum[i]);
            m.normals[i] = len > 0 ? sum[i] / len : Vec3(0, 1, 0);
        }
        for (const Flat& f : m_flats)
            for (uint32_t i = f.first; i < f.end; ++i) m.normals[i] = f.normal;
    }
    // A row whose vertices all sit at one point gets their summed normal at every vertex.
    void weldIfPoint(std::vector<Vec3>& sum, uint32_t first, uint32_t count) const {
        const auto& p = m_mesh->positions;
        Vec3 total(0);
        for (uint32_t k = first; k < first + count; ++k) {
            if (glm::distance(p[k], p[first]) > 1e-6f) return;
            total += sum[k];
        }
        for (uint32_t k = first; k < first + count; ++k) sum[k] = total;
    }

    std::shared_ptr<Mesh> m_mesh = std::make_shared<Mesh>();
    std::vector<Grid> m_rows;   // the curved parts
    std::vector<Flat> m_flats;  // the flat parts
};

// One point of a profile: radius from the axis, height, colour.
struct ProfilePoint {
    float r, y;
    Color c;
};

// A surface of revolution about y through the profile points (listed from the top, the solid on
// their right-hand side), each span cut into `steps` rows; paint may change a point's colour.
void lathe(SkinBuilder& b, const std::vector<ProfilePoint>& profile, int steps, int cols,
           const std::function<Color(Vec3, Color, float v)>& paint = {},
           const std::function<float(float u, float v)>& radial = {}) {
    const int spans = int(profile.size()) - 1;
    const auto sample = [&, spans](float u) {
        const float f = u * float(spans);
        const int k = std::min(int(f), spans - 1);
        const float t = f - float(k);
        const ProfilePoint& a = profile[size_t(k)];
        const ProfilePoint& c = profile[size_t(k + 1)];
        return ProfilePoint{a.r + (c.r - a.r) * t, a.y + (c.y - a.y) * t, mix(a.c, c.c, t)};
    };
    b.surface(
        spans * steps, cols,
        [&](float u, float v) {
            const ProfilePoint p = sample(u);
            const float r = p.r * (radial ? 1.0f + radial(u, v) : 1.0f);
            return Vec3(r * std::sin(2 * kPi * v), p.y, r * std::cos(2 * kPi * v));
        },
        [&](Vec3 p, float u, float v) { return paint ? paint(p, sample(u).c, v) : sample(u).c; });
}

// A quarter-profile of a ball, top pole to bottom pole, as points for a lathe.
std::vector<ProfilePoint> ballProfile(int n, const std::function<Vec3(float theta)>& rYc) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= n; ++i) {
        const float theta = kPi * float(i) / float(n);
        const Vec3 v = rYc(theta);  // radius, height, unused
        out.push_back({v.x, v.y, {1, 1, 1, 1}});
    }
    return out;
}

// A thin tube along a path (t in [0, 1]), for stems and handles.
void tube(SkinBuilder& b, const std::function<Vec3(float)>& path, float radius, int rows, Color c) {
    b.surface(
        rows, 10,
        [&](float u, float v) {
            const Vec3 p = path(u);
            const Vec3 ahead = path(std::min(u + 0.01f, 1.0f)) - path(std::max(u - 0.01f, 0.0f));
            const Vec3 t = glm::normalize(ahead);
            const Vec3 side =
                glm::normalize(glm::cross(t, std::fabs(t.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
            const Vec3 up = glm::cross(side, t);
            const float a = 2 * kPi * v;
            const float end = u <= 0 || u >= 1 ? 0.0f : 1.0f;  // closed ends
            return p + (side * std::cos(a) + up * std::sin(a)) * radius * end;
        },
        [c](Vec3, float, float) { return c; });
}

constexpr Color kWhite{0.96f, 0.96f, 0.94f, 1};
constexpr Color kBlack{0.06f, 0.06f, 0.07f, 1};
constexpr int kRows = 36, kCols = 48;  // a ball's grid

// A round ball painted from its directions.
std::shared_ptr<Mesh> paintedBall(const char* name, const std::function<Color(Vec3)>& paint,
                                  Vec3 radii = Vec3(R), const std::function<float(Vec3)>& bump = {},
                                  int rows = kRows, int cols = kCols) {
    SkinBuilder b;
    b.sphere(
        rows, cols, Vec3(0), radii, bump ? bump : [](Vec3) { return 0.0f; }, paint);
    return b.done(name);
}

std::array<Vec3, 12> icosahedron() {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::array<Vec3, 12> v{Vec3(-1, t, 0), Vec3(1, t, 0), Vec3(-1, -t, 0), Vec3(1, -t, 0),
                           Vec3(0, -1, t), Vec3(0, 1, t), Vec3(0, -1, -t), Vec3(0, 1, -t),
                           Vec3(t, 0, -1), Vec3(t, 0, 1), Vec3(-t, 0, -1), Vec3(-t, 0, 1)};
    for (Vec3& p : v) p = glm::normalize(p);
    return v;
}

std::shared_ptr<Mesh> makeFootball() {
    static const std::array<Vec3, 12> corners = icosahedron();
    return paintedBall(
        "football",
        [](Vec3 d) {
            // The nearest corner's pentagon: its edges face the five neighbouring corners.
            const Vec3* best = &corners[0];
            for (const Vec3& c : corners)
                if (glm::dot(d, c) > glm::dot(d, *best)) best = &c;
            float reach = 0;
            for (const Vec3& c : corners) {
                const float along = glm::dot(*best, c);
                if (along > 0.99f || along < 0.4f) continue;  // itself, or not a neighbour
                const Vec3 toward = glm::normalize(c - *best * along);
                reach = std::max(reach, glm::dot(d, toward) / std::max(glm::dot(d, *best), 1e-3f));
            }
            return reach < 0.3f ? kBlack : kWhite;
        },
        Vec3(R), {}, 56, 72);
}

std::shared_ptr<Mesh> makeVolleyball() {
    // A cube's six faces, each cut into three curved strips that turn a quarter from face to face.
    return paintedBall("volleyball", [](Vec3 d) {
        const Vec3 a = glm::abs(d);
        const int axis = a.x > a.y && a.x > a.z ? 0 : a.y > a.z ? 1 : 2;
        const float major = a[axis];
        const float across = d[(axis + 1) % 3] / major;  // -1..1 on the face
        const float edge = 1 - std::max(std::fabs(across), std::fabs(d[(axis + 2) % 3] / major));
        const int strip = std::clamp(int((across + 1) * 1.5f), 0, 2);
        const float toStripEdge = std::fabs(std::fmod(across + 1 + 3.0f, 2.0f / 3.0f) - 1.0f / 3.0f);
        if (edge < 0.06f || toStripEdge > 0.3f) return Color{0.2f, 0.22f, 0.3f, 1};  // seams
        static const Color strips[3] = {{0.1f, 0.3f, 0.85f, 1}, {1.0f, 0.82f, 0.1f, 1}, kWhite};
        return strips[(strip + axis) % 3];
    });
}

std::shared_ptr<Mesh> makeBasketball() {
    return paintedBall("basketball", [](Vec3 d) {
        const float w = 0.045f;
        const bool seam = std::fabs(d.x) < w || std::fabs(d.y) < w ||
                          std::fabs(std::fabs(d.z) - (0.62f + 0.3f * d.x * d.x)) < w * 1.2f;
        const Color orange =
            speckle(d, 0.25f) ? Color{0.86f, 0.36f, 0.08f, 1} : Color{0.95f, 0.45f, 0.12f, 1};
        return seam ? kBlack : orange;
    });
}

std::shared_ptr<Mesh> makeWatermelon() {
    return paintedBall(
        "watermelon",
        [](Vec3 d) {
            if (d.y > 0.985f) return Color{0.45f, 0.32f, 0.12f, 1};  // the stalk's scar
            const float phi = std::atan2(d.x, d.z);
            const float wave = std::sin(phi * 9 + 0.7f * std::sin(d.y * 9));
            return wave > 0.1f ? Color{0.08f, 0.33f, 0.12f, 1} : Color{0.5f, 0.8f, 0.38f, 1};
        },
        Vec3(R * 0.95f, R * 1.08f, R * 0.95f));
}

std::shared_ptr<Mesh> makeTableTennis() {
    return paintedBall(
        "table tennis",
        [](Vec3 d) {
            if (std::fabs(d.y) < 0.03f) return Color{0.85f, 0.42f, 0.05f, 1};  // the seam
            const bool logo = glm::dot(d, glm::normalize(Vec3(-0.4f, 0.3f, -1))) > 0.97f;
            return logo ? Color{0.15f, 0.15f, 0.2f, 1} : Color{1.0f, 0.58f, 0.12f, 1};
        },
        Vec3(R * 0.82f));
}

std::shared_ptr<Mesh> makeRedBall() {
    return paintedBall("red ball", [](Vec3 d) {
        const bool band = std::fabs(std::fabs(d.y) - 0.45f) < 0.08f;
        return band ? kWhite : Color{0.92f, 0.12f, 0.1f, 1};
    });
}

std::shared_ptr<Mesh> makeWaterball() {
    return paintedBall("waterball", [](Vec3 d) {
        static const Vec3 bubbles[] = {{0.5f, 0.6f, 0.6f},
                                       {-0.6f, 0.2f, 0.7f},
                                       {0.2f, -0.4f, 0.9f},
                                       {-0.3f, 0.8f, -0.5f},
                                       {0.8f, -0.2f, -0.5f}};
        for (const Vec3& bub : bubbles)
            if (glm::dot(d, glm::normalize(bub)) > 0.985f) return kWhite;
        const float wave = 0.5f + 0.5f * std::sin(std::atan2(d.x, d.z) * 5 + d.y * 4);
        return mix(Color{0.15f, 0.35f, 0.95f, 1}, Color{0.55f, 0.85f, 1.0f, 1},
                   (d.y + 1) * 0.4f + wave * 0.2f);
    });
}

std::shared_ptr<Mesh> makeBowling() {
    static const Vec3 holes[3] = {glm::normalize(Vec3(-0.18f, 0.55f, -0.8f)),
                                  glm::normalize(Vec3(0.18f, 0.55f, -0.8f)),
                                  glm::normalize(Vec3(0, 0.2f, -1))};
    const auto hole = [](Vec3 d) {
        float deepest = 0;
        for (const Vec3& h : holes) deepest = std::max(deepest, smoothstep(0.975f, 0.99f, glm::dot(d, h)));
        return deepest;
    };
    return paintedBall(
        "bowling",
        [hole](Vec3 d) {
            if (hole(d) > 0.2f) return kBlack;
            const float swirl = 0.5f + 0.5f * std::sin(std::atan2(d.x, d.z) * 3 + d.y * 5);
            return mix(Color{0.3f, 0.08f, 0.5f, 1}, Color{0.1f, 0.2f, 0.7f, 1}, swirl);
        },
        Vec3(R * 1.05f), [hole](Vec3 d) { return -0.12f * hole(d); });
}

std::shared_ptr<Mesh> makeEgg() {
    SkinBuilder b;
    const auto profile = ballProfile(24, [](float theta) {
        // Narrower at the top (theta 0), fuller at the bottom.
        const float c = std::cos(theta);
        return Vec3(R * 0.84f * std::sin(theta) * (1 - 0.16f * c), R * 1.18f * c, 0);
    });
    lathe(b, profile, 2, kCols, [](Vec3 p, Color, float) {
        return speckle(glm::normalize(p), 0.06f) ? Color{0.82f, 0.68f, 0.5f, 1}
                                                 : Color{0.98f, 0.9f, 0.76f, 1};
    });
    return b.done("egg");
}

std::shared_ptr<Mesh> makePumpkin() {
    SkinBuilder b;
    const auto profile = ballProfile(24, [](float theta) {
        const float c = std::cos(theta);
        const float dimple = 0.3f * std::exp(-theta * theta / 0.08f);  // the stem sits in a hollow
        return Vec3(R * 1.05f * std::sin(theta), R * (0.78f * c - dimple), 0);
    });
    const auto rib = [](float v) { return std::pow(std::fabs(std::sin(5 * kPi * v)), 0.35f); };
    lathe(
        b, profile, 2, 60,
        [rib](Vec3, Color, float v) {
            return mix(Color{0.7f, 0.28f, 0.02f, 1}, Color{1.0f, 0.55f, 0.08f, 1}, rib(v));
        },
        [rib](float u, float v) { return -0.1f * (1 - rib(v)) * std::sin(kPi * u); });
    tube(b, [](float t) { return Vec3(0.02f * t, R * 0.45f + 0.1f * t, 0); }, 0.025f, 6,
         {0.3f, 0.45f, 0.12f, 1});
    return b.done("pumpkin");
}

std::shared_ptr<Mesh> makeBaozi() {
    SkinBuilder b;
    const Color dough{0.98f, 0.95f, 0.88f, 1}, fold{0.82f, 0.76f, 0.66f, 1}, base{0.9f, 0.8f, 0.6f, 1};
    const std::vector<ProfilePoint> profile{
        {0.0f, 0.15f, fold},    {0.03f, 0.13f, dough}, {0.12f, 0.08f, dough}, {0.19f, 0.0f, dough},
        {0.21f, -0.08f, dough}, {0.19f, -0.12f, base}, {0.1f, -0.13f, base},  {0.0f, -0.13f, base}};
    // Pleats: ridges from the knot at the top, twisting as they run down the dome.
    const auto pleat = [](float u, float v) {
        const float upper = 1 - smoothstep(0.1f, 0.5f, u);
        return 0.5f + 0.5f * std::sin(2 * kPi * (14 * v + 1.5f * u)) * upper;
    };
    lathe(
        b, profile, 5, 84,
        [pleat, fold](Vec3 p, Color c, float v) {
            const float u = std::clamp((0.15f - p.y) / 0.28f, 0.0f, 1.0f);
            return p.y > 0.0f ? mix(fold, c, pleat(u, v)) : c;
        },
        [pleat](float u, float v) { return u < 0.45f ? 0.09f * (pleat(u, v) - 0.5f) : 0.0f; });
    return b.done("baozi");
}

std::shared_ptr<Mesh> makeCheese() {
    SkinBuilder b;
    // A wedge cut from a wheel: apex towards -z, the rind round the far end.
    const float half = 28.0f * kPi / 180.0f, len = 0.36f, h = 0.1f, back = -0.16f;
    const Color paste{1.0f, 0.84f, 0.28f, 1}, holeColour{0.8f, 0.58f, 0.1f, 1}, rind{0.95f, 0.6f, 0.1f, 1};
    static const Vec3 holes[] = {{0.03f, 0.1f, 0.0f},     {-0.06f, 0.02f, 0.1f}, {0.07f, -0.05f, 0.08f},
                                 {-0.02f, -0.1f, -0.06f}, {0.0f, 0.04f, -0.1f},  {0.08f, 0.1f, 0.14f},
                                 {-0.08f, -0.08f, 0.15f}};
    const auto paint = [&](Vec3 p) {
        for (const Vec3& hole : holes)
            if (glm::distance(p, hole) < 0.045f) return holeColour;
        return paste;
    };
    const auto rim = [&](float a, float y) { return Vec3(len * std::sin(a), y, back + len * std::cos(a)); };
    const Vec3 apexTop(0, h, back), apexBottom(0, -h, back);
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        const float a0 = -half + 2 * half * float(i) / n, a1 = -half + 2 * half * float(i + 1) / n;
        b.flat(rim(a1, h), apexTop, apexTop, rim(a0, h), 10, paint);          // top
        b.flat(rim(a0, -h), apexBottom, apexBottom, rim(a1, -h), 10, paint);  // bottom
    }
    b.flat(apexTop, rim(half, h), rim(half, -h), apexBottom, 24, paint);  // the cut sides
    b.flat(apexBottom, rim(-half, -h), rim(-half, h), apexTop, 24, paint);
    b.surface(
        2, 24, [&](float u, float v) { return rim(-half + 2 * half * v, h - 2 * h * u); },
        [rind](Vec3, float, float) { return rind; }, false);
    return b.done("cheese");
}

std::shared_ptr<Mesh> makeCup() {
    SkinBuilder b;
    const Color china{0.97f, 0.97f, 1.0f, 1}, band{0.15f, 0.35f, 0.85f, 1}, coffee{0.35f, 0.2f, 0.1f, 1};
    const std::vector<ProfilePoint> profile{
        {0.0f, 0.09f, coffee},  {0.14f, 0.09f, coffee}, {0.15f, 0.17f, china},
        {0.17f, 0.18f, china},  {0.16f, 0.06f, band},   {0.15f, 0.0f, band},
        {0.13f, -0.16f, china}, {0.12f, -0.18f, china}, {0.0f, -0.18f, china}};
    lathe(b, profile, 3, kCols);
    tube(
        b,
        [](float t) {
            const float a = kPi * (t - 0.5f);
            return Vec3(0.145f + 0.08f * std::cos(a), 0.01f + 0.1f * std::sin(a), 0);
        },
        0.022f, 16, china);
    return b.done("cup");
}

std::shared_ptr<Mesh> makeJelly() {
    SkinBuilder b;
    const Color top{1.0f, 0.45f, 0.6f, 1}, side{0.95f, 0.25f, 0.45f, 1}, deep{0.75f, 0.1f, 0.3f, 1};
    // A moulded dome in three tiers, widest at the plate.
    const std::vector<ProfilePoint> profile{{0.0f, 0.16f, top},   {0.09f, 0.16f, top},  {0.11f, 0.12f, side},
                                            {0.13f, 0.1f, side},  {0.16f, 0.03f, side}, {0.18f, 0.0f, side},
                                            {0.21f, -0.1f, deep}, {0.2f, -0.15f, deep}, {0.0f, -0.15f, deep}};
    lathe(b, profile, 3, 60, {}, [](float u, float v) {
        return 0.05f * std::sin(2 * kPi * 10 * v) * smoothstep(0.15f, 0.3f, u);  // the mould's flutes
    });
    return b.done("jelly");
}

std::shared_ptr<Mesh> makeApple() {
    SkinBuilder b;
    const auto profile = ballProfile(28, [](float theta) {
        const float top = 0.32f * std::exp(-theta * theta / 0.1f);
        const float bottom = 0.18f * std::exp(-(kPi - theta) * (kPi - theta) / 0.08f);
        return Vec3(R * std::sin(theta) * (1.0f + 0.08f * std::cos(theta)),
                    R * (std::cos(theta) - top + bottom), 0);
    });
    lathe(b, profile, 2, kCols, [](Vec3 p, Color, float) {
        const Vec3 d = glm::normalize(p);
        const float blush = smoothstep(-0.2f, 0.8f, glm::dot(d, glm::normalize(Vec3(-0.8f, 0.2f, 0.4f))));
        const Color red =
            mix(Color{0.85f, 0.08f, 0.1f, 1}, Color{0.65f, 0.05f, 0.08f, 1}, 0.5f + 0.5f * lumps(d, 3));
        const Color c = mix(red, Color{0.85f, 0.75f, 0.2f, 1}, blush * 0.6f);
        return speckle(d, 0.04f) ? mix(c, Color{1, 0.9f, 0.6f, 1}, 0.6f) : c;
    });
    tube(b, [](float t) { return Vec3(0.015f * t, R * 0.6f + 0.12f * t, 0.01f * t * t); }, 0.014f, 8,
         {0.4f, 0.25f, 0.1f, 1});
    // The leaf: a flattened ball beside the stem's top, tilted away from it.
    const float tilt = 0.5f;
    const glm::mat3 turn(std::cos(tilt), std::sin(tilt), 0, -std::sin(tilt), std::cos(tilt), 0, 0, 0, 1);
    b.surface(
        8, 12,
        [&](float u, float v) {
            const Vec3 d = sphereDirection(u, v);
            return Vec3(0.075f, R * 0.6f + 0.1f, 0) + turn * (d * Vec3(0.07f, 0.008f, 0.032f));
        },
        [](Vec3, float u, float) {
            return mix(Color{0.35f, 0.75f, 0.2f, 1}, Color{0.2f, 0.55f, 0.15f, 1}, u);
        });
    return b.done("apple");
}

std::shared_ptr<Mesh> makeGridBall() {
    // A lattice of raised bright bars over a dark core: every sixth row and column of the grid.
    SkinBuilder b;
    const int rows = 48, cols = 64;
    const auto onBar = [&](float u, float v) {
        const int i = int(std::lround(u * float(rows))), j = int(std::lround(v * float(cols)));
        return i % 6 == 0 || j % 8 == 0;
    };
    b.surface(
        rows, cols,
        [&](float u, float v) { return sphereDirection(u, v) * R * (onBar(u, v) ? 1.0f : 0.86f); },
        [&](Vec3, float u, float v) {
            return onBar(u, v) ? Color{0.45f, 1.0f, 0.35f, 1} : Color{0.08f, 0.12f, 0.1f, 1};
        });
    return b.done("grid ball");
}

std::shared_ptr<Mesh> makePebble() {
    return paintedBall(
        "pebble",
        [](Vec3 d) {
            if (std::fabs(d.x * 0.5f + d.y * 0.8f - 0.1f) < 0.06f)
                return Color{0.92f, 0.9f, 0.86f, 1};  // quartz
            const Color stone =
                mix(Color{0.45f, 0.45f, 0.48f, 1}, Color{0.62f, 0.6f, 0.58f, 1}, 0.5f + 0.5f * lumps(d, 2));
            return speckle(d, 0.12f) ? mix(stone, kBlack, 0.4f) : stone;
        },
        Vec3(R * 1.15f, R * 0.62f, R * 1.0f), [](Vec3 d) { return 0.06f * lumps(d, 1.3f); });
}

std::shared_ptr<Mesh> makeShuttlecock() {
    SkinBuilder b;
    const Color feather{0.97f, 0.97f, 0.95f, 1}, thread{0.85f, 0.15f, 0.15f, 1};
    const Color cork{0.82f, 0.62f, 0.4f, 1}, cap{0.95f, 0.95f, 0.95f, 1};
    // The feather skirt: a thin-walled cone from the cork up to a scalloped rim, open at the top. Its
    // cross-section runs down the outside, across the bottom lip, up the inside and over the rim,
    // so the cone is a solid whose inner wall is drawn as the outer one is.
    const std::vector<ProfilePoint> outside{
        {0.19f, 0.17f, feather}, {0.14f, 0.07f, feather}, {0.1f, 0.01f, thread}, {0.06f, -0.04f, feather}};
    constexpr float kWall = 0.008f;
    std::vector<ProfilePoint> skirt = outside;
    for (auto p = outside.rbegin(); p != outside.rend(); ++p) skirt.push_back({p->r - kWall, p->y, p->c});
    skirt.push_back(outside.front());
    // The scallops deepen towards the rim on both walls alike: 1 at the rim, 0 at the cork.
    const float spans = float(skirt.size() - 1), side = float(outside.size() - 1);
    const auto towardsRim = [spans, side](float u) {
        const float k = u * spans;
        return std::clamp(k <= spans * 0.5f ? 1 - k / side : (k - side - 1) / side, 0.0f, 1.0f);
    };
    lathe(
        b, skirt, 6, 64,
        [](Vec3, Color c, float v) {
            const float vane = std::fabs(std::sin(2 * kPi * 16 * v));  // sixteen feathers' shafts
            return vane < 0.15f ? mix(c, Color{0.6f, 0.6f, 0.6f, 1}, 0.6f) : c;
        },
        [towardsRim](float u, float v) {
            return towardsRim(u) * 0.08f * std::fabs(std::sin(2 * kPi * 8 * v));
        });
    // The cork: a rounded cap under the skirt.
    const std::vector<ProfilePoint> base{{0.0f, -0.03f, thread}, {0.07f, -0.03f, thread},
                                         {0.08f, -0.08f, cork},  {0.07f, -0.14f, cork},
                                         {0.04f, -0.18f, cap},   {0.0f, -0.19f, cap}};
    lathe(b, base, 4, 32);
    return b.done("shuttlecock");
}

std::shared_ptr<Mesh> makeYoyo() {
    SkinBuilder b;
    const Color face{0.9f, 0.1f, 0.15f, 1}, hub{0.98f, 0.98f, 0.98f, 1}, rimColour{0.98f, 0.85f, 0.2f, 1};
    const Color axle{0.25f, 0.25f, 0.28f, 1};
    // Modelled about y, one disc above the other, then laid on its side so it rolls like a wheel.
    const std::vector<ProfilePoint> profile{
        {0.0f, 0.15f, hub},        {0.06f, 0.15f, hub},      {0.07f, 0.15f, face},
        {0.17f, 0.14f, face},      {0.2f, 0.11f, rimColour}, {0.21f, 0.07f, rimColour},
        {0.19f, 0.03f, face},      {0.05f, 0.02f, axle},     {0.04f, 0.0f, axle},
        {0.05f, -0.02f, axle},     {0.19f, -0.03f, face},    {0.21f, -0.07f, rimColour},
        {0.2f, -0.11f, rimColour}, {0.17f, -0.14f, face},    {0.07f, -0.15f, face},
        {0.06f, -0.15f, hub},      {0.0f, -0.15f, hub}};
    lathe(b, profile, 2, kCols);
    b.turn(glm::mat3(0, 1, 0, -1, 0, 0, 0, 0, 1));
    return b.done("yo-yo");
}

template <class Make>
std::shared_ptr<Mesh> once(std::shared_ptr<Mesh>& slot, Make make) {
    if (!slot) slot = make();  // main thread only, like every scene build
    return slot;
}
}  // namespace

namespace skin_meshes {
#define TOWERHOP_SKIN(name, make)          \
    std::shared_ptr<Mesh> name() {         \
        static std::shared_ptr<Mesh> mesh; \
        return once(mesh, make);           \
    }
TOWERHOP_SKIN(yoyo, makeYoyo)
TOWERHOP_SKIN(watermelon, makeWatermelon)
TOWERHOP_SKIN(tableTennis, makeTableTennis)
TOWERHOP_SKIN(waterball, makeWaterball)
TOWERHOP_SKIN(egg, makeEgg)
TOWERHOP_SKIN(redBall, makeRedBall)
TOWERHOP_SKIN(basketball, makeBasketball)
TOWERHOP_SKIN(football, makeFootball)
TOWERHOP_SKIN(bowling, makeBowling)
TOWERHOP_SKIN(volleyball, makeVolleyball)
TOWERHOP_SKIN(shuttlecock, makeShuttlecock)
TOWERHOP_SKIN(pumpkin, makePumpkin)
TOWERHOP_SKIN(baozi, makeBaozi)
TOWERHOP_SKIN(cheese, makeCheese)
TOWERHOP_SKIN(cup, makeCup)
TOWERHOP_SKIN(jelly, makeJelly)
TOWERHOP_SKIN(apple, makeApple)
TOWERHOP_SKIN(gridBall, makeGridBall)
TOWERHOP_SKIN(pebble, makePebble)
#undef TOWERHOP_SKIN
}  // namespace skin_meshes
