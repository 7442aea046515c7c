// The rasteriser: orthographic, a depth buffer, colours and normals interpolated across each
// triangle, and two by two samples a pixel so edges come out smooth.
#include "content/mesh_picture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/sprite.h"

namespace {
constexpr int kSamples = 2;      // samples per pixel along each axis
constexpr float kFill = 0.9f;    // share of the picture the mesh's bounds fill
constexpr float kYaw = 25.0f;    // degrees the mesh is turned to show a side
constexpr float kPitch = 20.0f;  // degrees it is tipped to show its top
const Vec3 kToLight = glm::normalize(Vec3(-0.5f, 0.75f, -0.6f));  // upper left, towards the viewer
const Vec3 kToEye(0, 0, -1);                                      // the viewer looks along +z

struct Target {
    int n;                     // samples along each side
    std::vector<float> depth;  // nearest depth per sample
    std::vector<Vec3> colour;  // shaded colour per sample
    std::vector<bool> hit;
};

Vec3 shade(Vec3 albedo, Vec3 n, const Material& m) {
    n = glm::normalize(n);
    if (glm::dot(n, kToEye) < 0) n = -n;  // the side seen is the lit one, as in the game's renderer
    const float diffuse = std::max(glm::dot(n, kToLight), 0.0f);
    const float highlight = std::pow(std::max(glm::dot(n, glm::normalize(kToLight + kToEye)), 0.0f), 32.0f);
    const Vec3 c = albedo * (0.42f + 0.7f * diffuse) + Vec3(highlight * 0.3f) +
                   Vec3(m.emission.r, m.emission.g, m.emission.b);
    return glm::clamp(c, Vec3(0), Vec3(1));
}

struct Corner {
    Vec3 p;       // x, y in samples (y down), z depth
    Vec3 n;       // normal, view space
    Vec3 albedo;  // vertex colour times material colour
};

float edge(const Vec3& a, const Vec3& b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

void triangle(Target& t, const Corner& a, const Corner& b, const Corner& c, const Material& m) {
    const float area = edge(a.p, b.p, c.p.x, c.p.y);
    if (std::fabs(area) < 1e-8f) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
    const int x1 = std::min(t.n - 1, int(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
    const int y1 = std::min(t.n - 1, int(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float wa = edge(b.p, c.p, px, py) / area, wb = edge(c.p, a.p, px, py) / area;
            const float wc = 1 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float z = wa * a.p.z + wb * b.p.z + wc * c.p.z;
            const size_t i = size_t(y * t.n + x);
            if (z >= t.depth[i]) continue;
            t.depth[i] = z;
            t.hit[i] = true;
            t.colour[i] =
                shade(wa * a.albedo + wb * b.albedo + wc * c.albedo, wa * a.n + wb * b.n + wc * c.n, m);
        }
    }
}
}  // namespace

namespace mesh_picture {
Picture paint(const Mesh& mesh, const Material& material, int size) {
    Picture out;
    out.size = std::max(1, size);
    out.pixels.assign(size_t(out.size * out.size * 4), 0);
    if (mesh.positions.empty()) return out;
    const Mat4 view = glm::rotate(glm::rotate(Mat4(1), glm::radians(-kPitch), Vec3(1, 0, 0)),
                                  glm::radians(kYaw), Vec3(0, 1, 0));
    const glm::mat3 turn(view);
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& p : mesh.positions) {
        lo = glm::min(lo, turn * p);
        hi = glm::max(hi, turn * p);
    }
    Target t{out.size * kSamples, {}, {}, {}};
    const size_t count = size_t(t.n * t.n);
    t.depth.assign(count, std::numeric_limits<float>::max());
    t.colour.assign(count, Vec3(0));
    t.hit.assign(count, false);
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    const float scale = float(t.n) * kFill / extent;
    const Vec3 centre = (lo + hi) * 0.5f;
    const Vec3 tint(material.color.r, material.color.g, material.color.b);
    const auto corner = [&](uint32_t i) {
        const Vec3 p = turn * mesh.positions[i] - centre;
        const Vec3 n = i < mesh.normals.size() ? turn * mesh.normals[i] : Vec3(0, 0, -1);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{1, 1, 1, 1};
        return Corner{{float(t.n) * 0.5f + p.x * scale, float(t.n) * 0.5f - p.y * scale, p.z},
                      n,
                      Vec3(c.r, c.g, c.b) * tint};
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangle(t, corner(mesh.indices[i]), corner(mesh.indices[i + 1]), corner(mesh.indices[i + 2]),
                 material);

    // Average each pixel's samples; coverage becomes alpha, times the material's own.
    for (int y = 0; y < out.size; ++y) {
        for (int x = 0; x < out.size; ++x) {
            Vec3 sum(0);
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const size_t i = size_t((y * kSamples + sy) * t.n + x * kSamples + sx);
                    if (!t.hit[i]) continue;
                    sum += t.colour[i];
                    ++hits;
                }
            }
            if (hits == 0) continue;
            const Vec3 c = sum / float(hits);
            const float alpha =
                float(hits) / float(kSamples * kSamples) * std::clamp(material.color.a, 0.0f, 1.0f);
            uint8_t* px = &out.pixels[size_t((y * out.size + x) * 4)];
            px[0] = uint8_t(std::lround(c.x * 255));
            px[1] = uint8_t(std::lround(c.y * 255));
            px[2] = uint8_t(std::lround(c.z * 255));
            px[3] = uint8_t(std::lround(alpha * 255));
        }
    }
    return out;
}

std::shared_ptr<Sprite> icon(std::string name, std::shared_ptr<const Mesh> mesh,
                             std::shared_ptr<const Material> material, int size) {
    auto s = std::make_shared<Sprite>(std::move(name), Sprite::Shape::Circle, Color{1, 1, 1, 1});
    s->paintLater = [mesh = std::move(mesh), material = std::move(material), size](Sprite& sprite) {
        Picture p = paint(*mesh, *material, size);
        sprite.width = p.size;
        sprite.height = p.size;
        sprite.pixels = std::move(p.pixels);
    };
    return s;
}
}  // namespace mesh_picture
