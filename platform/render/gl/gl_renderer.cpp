#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace {
constexpr int kMaxPointLights = 4;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vColor = aColor;
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * w;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uEye;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;

// Keeps colours up to 0.8 as they are and rolls brighter ones off towards 1, so strong lights
// glow instead of clipping to flat white.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
    vec3 base = uColor.rgb * vColor;
    vec3 lit = base;
    if (uUnlit == 0) {
        vec3 v = normalize(uEye - vWorld);
        // Two-sided: the side seen is the lit one, whatever the mesh's winding.
        vec3 n = normalize(vNormal);
        if (dot(n, v) < 0.0) n = -n;
        // Sky above, a darker bounce below: shapes read even where the sun does not reach.
        vec3 light = uAmbient * mix(0.65, 1.1, n.y * 0.5 + 0.5);
        float wrap = max((dot(n, -uSunDir) + 0.2) / 1.2, 0.0);
        light += uSunColor * wrap;
        vec3 highlight = vec3(0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i] - vWorld;
            float dist = length(d);
            vec3 l = d / max(dist, 1e-4);
            float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            fall *= fall;
            light += uPointColor[i] * max(dot(n, l), 0.0) * fall;
            highlight += uPointColor[i] * pow(max(dot(n, normalize(v + l)), 0.0), 24.0) * fall * 0.2;
        }
        vec3 h = normalize(v - uSunDir);
        highlight += uSunColor * pow(max(dot(n, h), 0.0), 48.0) * 0.3;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        lit = base * light + highlight + uAmbient * rim * 0.35;
    }
    lit += uEmission.rgb;
    if (uFog != 0) {
        float dist = length(uEye - vWorld);
        float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        lit = mix(lit, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(shoulder(max(lit, 0.0)), uColor.a);
}
)";

// A full-screen triangle with a vertical gradient: lighter at the top, deeper at the bottom, with a
// faint glow behind the tower's middle.
const char* kBackgroundVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kBackgroundFragment = R"(#version 330 core
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    float glow = 1.0 - smoothstep(0.0, 0.75, length((vUv - vec2(0.5, 0.6)) * vec2(1.0, 0.6)));
    fragColor = vec4(c + uTop * glow * 0.18, 1.0);
}
)";

// Shaders are written in the desktop dialect; their first line gives way to the build's own.
std::string inBuildDialect(const char* src) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string_view text(src);
    if (text.substr(0, kDesktop.size()) == kDesktop) text.remove_prefix(kDesktop.size());
    return gl_api::kGlslHeader + std::string(text);
}

unsigned compile(GLenum kind, const char* src, std::string& error) {
    const unsigned s = glCreateShader(kind);
    const std::string text = inBuildDialect(src);
    const char* source = text.c_str();
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A program from two shader sources; 0 (with the reason) when either fails or they do not link.
unsigned link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program did not link";
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
}  // namespace

bool ViewInfo::project(const Vec3& p, Vec2& out) const {
    const Vec4 c = viewProjection * Vec4(p, 1.0f);
    if (c.w <= 1e-4f) return false;
    const Vec3 ndc = Vec3(c) / c.w;
    out = {(ndc.x * 0.5f + 0.5f) * float(width), (1.0f - (ndc.y * 0.5f + 0.5f)) * float(height)};
    return true;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    for (auto& [m, g] : m_meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (m_program) glDeleteProgram(m_program);
    if (m_backgroundProgram) glDeleteProgram(m_backgroundProgram);
    if (m_backgroundVao) glDeleteVertexArrays(1, &m_backgroundVao);
}

bool GlRenderer::init(std::string& error) {
    m_program = link(kVertex, kFragment, error);
    m_backgroundProgram = m_program ? link(kBackgroundVertex, kBackgroundFragment, error) : 0;
    if (!m_backgroundProgram) return false;
    glGenVertexArrays(1, &m_backgroundVao);
    return true;
}

GlRenderer::GpuMesh& GlRenderer::upload(const Mesh& m) {
    GpuMesh& g = m_meshes[&m];
    if (g.vao && g.version == m.m_gpuVersion) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data;
    data.reserve(m.positions.size() * 9);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Color c = i < m.colors.size() ? m.colors[i] : Color{1, 1, 1, 1};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.count = int(m.indices.size());
    g.version = m.m_gpuVersion;
    return g;
}

// What to draw comes from the World's lists of visible renderers, lights and cameras: the cost
// follows what is shown, not the thousands of hidden plates below.
void GlRenderer::collect(World& w) {
    w.forEachVisible<MeshRenderer>([&](MeshRenderer& r) {
        if (!r.enabled || !r.mesh || r.mesh->indices.empty()) return;
        const Material* mat = r.material.get();
        m_items.push_back({&upload(*r.mesh), r.transform().localToWorld(), mat ? mat->color : Color{},
                           mat ? mat->emission : Color{0, 0, 0, 0}, mat && mat->unlit});
    });
    // Lights in creation order, so that "the first sun" does not depend on what was shown last.
    std::vector<const Light*> lights;
    w.forEachVisible<Light>([&](Light& l) {
        if (l.enabled && l.intensity > 0) lights.push_back(&l);
    });
    std::sort(lights.begin(), lights.end(),
              [](const Light* a, const Light* b) { return a->creationOrder() < b->creationOrder(); });
    for (const Light* l : lights) {
        const bool dir = l->type == Light::Type::Directional;
        const Transform& t = l->transform();
        m_lights.push_back({dir, dir ? t.forward() : t.position(), l->color, l->intensity, l->range});
    }
    const Camera* camera = w.firstVisible<Camera>();
    m_camera = camera ? &camera->object() : nullptr;
}

void GlRenderer::drawItems(std::vector<Item>::const_iterator from, std::vector<Item>::const_iterator to) {
    const GLint uModel = glGetUniformLocation(m_program, "uModel");
    const GLint uNormal = glGetUniformLocation(m_program, "uNormalMatrix");
    const GLint uColor = glGetUniformLocation(m_program, "uColor");
    const GLint uEmission = glGetUniformLocation(m_program, "uEmission");
    const GLint uUnlit = glGetUniformLocation(m_program, "uUnlit");
    for (auto it = from; it != to; ++it) {
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it->model)));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it->model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor, it->color.r, it->color.g, it->color.b, it->color.a);
        glUniform4f(uEmission, it->emission.r, it->emission.g, it->emission.b, it->emission.a);
        glUniform1i(uUnlit, it->unlit ? 1 : 0);
        glBindVertexArray(it->mesh->vao);
        glDrawElements(GL_TRIANGLES, it->mesh->count, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
}

void GlRenderer::drawBackground(const Color& c) {
    const Vec3 mid = rgb(c);
    const Vec3 top = glm::min(mid * 1.7f + Vec3(0.03f, 0.04f, 0.06f), Vec3(1.0f));
    const Vec3 bottom = mid * 0.45f;
    // At the far plane, after the opaque scene: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(m_backgroundProgram);
    glUniform3fv(glGetUniformLocation(m_backgroundProgram, "uTop"), 1, glm::value_ptr(top));
    glUniform3fv(glGetUniformLocation(m_backgroundProgram, "uBottom"), 1, glm::value_ptr(bottom));
    glBindVertexArray(m_backgroundVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

ViewInfo GlRenderer::draw(World& w, int width, int height) {
    m_items.clear();
    m_lights.clear();
    m_camera = nullptr;
    collect(w);

    ViewInfo view;
    view.width = width;
    view.height = height;
    Color background{0.08f, 0.09f, 0.14f, 1};
    Mat4 viewMatrix(1.0f);
    Vec3 eye(0, 0, -10);
    float fov = 60, nearClip = 0.1f, farClip = 200;
    if (m_camera) {
        const Camera* cam = m_camera->getComponent<Camera>();
        background = cam->background;
        fov = cam->fieldOfView;
        nearClip = cam->nearClip;
        farClip = cam->farClip;
        const Transform& t = m_camera->transform();
        eye = t.position();
        viewMatrix = glm::inverse(glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(t.rotation()));
        view.hasCamera = true;
    }
    const Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(fov), float(width) / float(std::max(height, 1)), nearClip, farClip);
    view.viewProjection = projection * viewMatrix;

    const RenderSettings& rs = w.renderSettings();
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    auto loc = [&](const char* n) { return glGetUniformLocation(m_program, n); };
    glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(loc("uEye"), 1, glm::value_ptr(eye));
    const Vec3 ambient = rgb(rs.ambientLight);
    glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(ambient));
    Vec3 sunDir(0.3f, -1, 0.5f), sunColor(0, 0, 0);
    Vec3 pointPos[kMaxPointLights], pointColor[kMaxPointLights];
    float pointRange[kMaxPointLights];
    int points = 0;
    bool haveSun = false;
    for (const auto& l : m_lights) {
        if (l.directional && !haveSun) {
            sunDir = glm::normalize(l.vector);
            sunColor = rgb(l.color) * std::max(l.intensity, 0.0f);  // a negative sun is no sun
            haveSun = true;
        } else if (!l.directional && points < kMaxPointLights) {
            pointPos[points] = l.vector;
            pointColor[points] = rgb(l.color) * std::max(l.intensity, 0.0f);
            pointRange[points] = l.range;
            ++points;
        }
    }
    glUniform3fv(loc("uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(loc("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform1i(loc("uPointCount"), points);
    if (points > 0) {
        glUniform3fv(loc("uPointPos"), points, glm::value_ptr(pointPos[0]));
        glUniform3fv(loc("uPointColor"), points, glm::value_ptr(pointColor[0]));
        glUniform1fv(loc("uPointRange"), points, pointRange);
    }
    glUniform1i(loc("uFog"), rs.fog ? 1 : 0);
    glUniform2f(loc("uFogRange"), rs.fogStartDistance, rs.fogEndDistance);
    const Vec3 fogColor = rgb(rs.fogColor);
    glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(fogColor));

    // Opaque things near to far, so the depth test spares hidden pixels their shading; then the
    // background; then see-through things far to near over both.
    const auto depth = [&](const Item& it) { return glm::distance(eye, Vec3(it.model[3])); };
    const auto firstSeeThrough =
        std::partition(m_items.begin(), m_items.end(), [](const Item& it) { return it.color.a >= 1.0f; });
    std::sort(m_items.begin(), firstSeeThrough,
              [&](const Item& a, const Item& b) { return depth(a) < depth(b); });
    std::sort(firstSeeThrough, m_items.end(),
              [&](const Item& a, const Item& b) { return depth(a) > depth(b); });
    glDisable(GL_BLEND);
    m_drawCalls = 0;
    drawItems(m_items.begin(), firstSeeThrough);
    drawBackground(background);
    glUseProgram(m_program);
    glEnable(GL_BLEND);
    drawItems(firstSeeThrough, m_items.end());
    glBindVertexArray(0);
    glUseProgram(0);
    return view;
}
