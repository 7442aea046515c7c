#include "platform/render/gl/shaders.h"

namespace shaders {
const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;  // the mesh's own tint: stripes, seams
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform int uSunCount;    // suns that are on, in the first slots
uniform vec3 uSunDir[2];  // unit vectors: the way each sun's light travels
uniform vec3 uSunColor[2];
// The point lights that reach this draw: how many, and which of the frame's they are. A software
// rasteriser runs a loop body for every vertex whether or not a lane needs it, so the loop runs
// only over the lights that reach, and not at all where none does.
uniform int uPointCount;
uniform ivec4 uPointOrder;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform float uExposure;
// The same position from both scene programs, to the last bit: a draw split between them relies
// on the depth test to keep each pixel from being shaded twice.
invariant gl_Position;
out vec3 vColour;  // the finished colour: lit, exposed, fogged and tone mapped
out vec3 vWorld;   // for the contact shadow
out float vUp;     // how much the surface faces up
out float vFog;    // 0 clear .. 1 fully fogged: the shadow fades into the fog as the light does

// Identity up to 0.8, then a soft shoulder towards 1: normal light looks as designed, strong light
// rolls off instead of clipping to flat white.
vec3 toneMap(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * over / (over + 0.2);
}

// Linear light on the surface with normal n seen along v, before emission, fog and exposure.
vec3 lightAt(vec3 world, vec3 n, vec3 v, vec3 base) {
    // Sky above, a darker bounce below: shapes read even where no light reaches.
    vec3 light = uAmbient * mix(0.65, 1.1, n.y * 0.5 + 0.5);
    vec3 highlight = vec3(0.0);
    float facing = dot(n, v);
    for (int i = 0; i < uSunCount; ++i) {
        float toSun = -dot(n, uSunDir[i]);
        light += uSunColor[i] * max((toSun + 0.2) / 1.2, 0.0);
        // n . normalize(v - sunDir) from the dot products at hand: v and sunDir are unit vectors,
        // so |v - sunDir|^2 = 2 - 2 v . sunDir.
        float s = max((facing + toSun) * inversesqrt(max(2.0 - 2.0 * dot(v, uSunDir[i]), 1e-8)), 0.0);
        s *= s; s *= s; s *= s; s *= s; s *= s;  // broad: a sharp highlight flickers between vertices
        highlight += uSunColor[i] * s * 0.2;
    }
    for (int i = 0; i < uPointCount; ++i) {
        int k = uPointOrder[i];
        vec3 d = uPointPos[k] - world;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointRange[k], 0.0, 1.0);
        fall *= fall;
        light += uPointColor[k] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall;
    }
    float rim = 1.0 - max(facing, 0.0);
    return base * light + highlight + uAmbient * (rim * rim * rim * 0.35);
}

void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
    vec3 v = normalize(uEye - w.xyz);
    // Two-sided: the side seen is the lit one, whatever the mesh's winding.
    vec3 n = normalize(uNormalMatrix * aNormal);
    if (dot(n, v) < 0.0) n = -n;
    vUp = n.y;
    vec3 base = uColor.rgb * aColor;
    vec3 lit = uUnlit != 0 ? base : lightAt(w.xyz, n, v, base);
    lit = (lit + uEmission.rgb) * uExposure;
    vFog = 0.0;
    if (uFog != 0) {
        float f = clamp((length(uEye - w.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        vFog = f * f * (3.0 - 2.0 * f);
        lit = mix(lit, uFogColor, vFog);
    }
    vColour = toneMap(max(lit, 0.0));
}
)";

// Everything but the contact shadow is finished per vertex: a software rasteriser spends its time
// here, once for every pixel of every plate. This one is for the few draws the shadow can fall on.
const char* const kShadowedFragment = R"(#version 330 core
in vec3 vColour;
in vec3 vWorld;
in float vUp;
in float vFog;
uniform vec4 uColor;
uniform vec4 uCaster;  // xyz centre, w radius of the ball whose shadow falls on this draw; w 0: none
uniform float uShadowFloor;  // the ground the ball cannot pass: nothing below it is darkened
out vec4 fragColor;

void main() {
    vec3 c = vColour;
    if (uCaster.w > 0.0 && vUp > 0.3 && vWorld.y >= uShadowFloor) {
        // A soft dark disc on the surfaces right under the ball, fading as they lie further down.
        float r = uCaster.w;
        float below = uCaster.y - vWorld.y;
        float across = length(vWorld.xz - uCaster.xz);
        float s = (1.0 - smoothstep(0.55 * r, 1.15 * r, across)) * smoothstep(0.6 * r, 0.9 * r, below) *
                  (1.0 - smoothstep(2.0 * r, 12.0 * r, below));
        c *= 1.0 - 0.6 * s * (1.0 - vFog);
    }
    fragColor = vec4(c, uColor.a);
}
)";

// Every other draw: the colour as the vertices left it. With one input instead of four, a software
// rasteriser interpolates three values a pixel instead of eight.
const char* const kPlainFragment = R"(#version 330 core
in vec3 vColour;
uniform vec4 uColor;
out vec4 fragColor;

void main() {
    fragColor = vec4(vColour, uColor.a);
}
)";

// One triangle over the whole screen at the far plane, its corners numbered by the vertex id (no
// buffer), with the screen position 0..1 for the fragment shader: under the sky gradient behind the
// scene.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The same cover drawn as a rectangle of two triangles, which a software rasteriser recognises and
// fills with its fast span path when the picture is copied to the window.
const char* const kQuadVertex = R"(#version 330 core
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
void main() {
    vec2 p = kCorners[gl_VertexID];
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// A vertical gradient: lighter at the top, deeper at the bottom, with a faint glow behind the
// tower's middle.
const char* const kBackgroundFragment = R"(#version 330 core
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

// The 3D picture stretched over the window, sampled with bilinear filtering. Drawn rather than
// blitted: a software rasteriser's blit of a scaled copy costs half as much again.
const char* const kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv);
}
)";
}  // namespace shaders
