// The game's icon, drawn at build time at each size the desktop asks for: a rounded tile of the
// game's sky, the column, three ring plates with their gaps and a red trap, and the ball above.
// Each pixel is the mean of 4 x 4 samples, so the small sizes stay clean.
//
// usage: make_icons OUTDIR SIZE... (writes OUTDIR/SIZExSIZE/apps/net.towerhop.Towerhop.png)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
struct Rgba {
    float r, g, b, a;
};

bool insideRoundedTile(float x, float y) {
    const float r = 0.18f;
    const float cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// One plate seen from slightly above: a disc around the column with its rim below it, a gap on
// the right and a red trap segment on the left.
bool plate(float x, float y, float cy, Rgba& out) {
    const float rx = 0.36f, ry = 0.085f, thick = 0.045f;
    const float dx = (x - 0.5f) / rx;
    auto inEllipse = [&](float centre) {
        const float dy = (y - centre) / ry;
        return dx * dx + dy * dy <= 1;
    };
    const bool top = inEllipse(cy);
    const bool rim = !top && std::fabs(dx) <= 1 && y > cy && (inEllipse(cy + thick) || y < cy + thick);
    if (!top && !rim) return false;
    const float angle = std::atan2((y - cy) / ry, dx);  // 0 to the right, growing downwards
    if (angle > -0.5f && angle < 0.7f) return false;     // the gap
    const bool trap = angle > 2.2f || angle < -2.5f;
    const Rgba base = trap ? Rgba{0.90f, 0.16f, 0.20f, 1} : Rgba{0.98f, 0.78f, 0.22f, 1};
    const float shade = rim ? 0.62f : 1.0f;  // the rim in shadow, the top lit
    out = Rgba{base.r * shade, base.g * shade, base.b * shade, 1};
    return true;
}

Rgba sample(float x, float y) {
    if (!insideRoundedTile(x, y)) return {0, 0, 0, 0};
    Rgba c{0.30f + 0.25f * y, 0.55f + 0.2f * y, 0.95f, 1};  // the sky, lighter towards the bottom
    if (std::fabs(x - 0.5f) < 0.07f && y > 0.14f) c = Rgba{0.93f, 0.93f, 0.97f, 1};  // the column
    Rgba p{};
    for (float cy : {0.44f, 0.64f, 0.84f})
        if (plate(x, y, cy, p)) c = p;
    const float bx = x - 0.68f, by = y - 0.27f;  // the ball, above the gap
    const float br = 0.1f;
    if (bx * bx + by * by < br * br) {
        const float light = 1.0f - 0.45f * std::clamp((bx + by) / br * 0.7f + 0.3f, 0.0f, 1.0f);
        c = Rgba{0.95f * light + 0.05f, 0.35f * light, 0.55f * light, 1};
    }
    return c;
}

std::vector<unsigned char> draw(int size) {
    std::vector<unsigned char> px(size_t(size) * size * 4);
    const int n = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const Rgba s = sample((x + (sx + 0.5f) / n) / size, (y + (sy + 0.5f) / n) / size);
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
                }
            unsigned char* p = &px[(size_t(y) * size + x) * 4];
            const float k = a > 0 ? 1 / a : 0;
            p[0] = (unsigned char)std::lround(std::clamp(r * k, 0.0f, 1.0f) * 255);
            p[1] = (unsigned char)std::lround(std::clamp(g * k, 0.0f, 1.0f) * 255);
            p[2] = (unsigned char)std::lround(std::clamp(b * k, 0.0f, 1.0f) * 255);
            p[3] = (unsigned char)std::lround(a / (n * n) * 255);
        }
    return px;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make_icons: size %s is outside 8..1024\n", argv[i]);
            return 2;
        }
        const std::string s = std::to_string(size);
        const auto dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        const auto file = dir / "net.towerhop.Towerhop.png";
        const auto px = draw(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
