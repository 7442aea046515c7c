// The scene stays readable through the light cycles: in the real window, at the key light's
// bright peak (5.4, four times normal) and in the dark phase (negative), plates stand apart from
// the gaps and the backdrop between them instead of the screen turning flat white or black.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/controller.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/app/window_app.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
// Luminance (0..255) of every pixel in the tower's band of a run's frame with the key light held
// at this intensity.
std::vector<float> towerBand(float intensity) {
    const fs::path png = fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-peak-" +
                                                      std::to_string(intensity) + ".png");
    Options o;
    o.memoryStore = true;
    o.width = 540;
    o.height = 960;
    auto world = makeGameWorld(o);
    WindowConfig config;
    config.maxFrames = 90;
    config.screenshot = png.string();
    config.printTimes = false;
    config.onFrame = [&](World&, int frame) {
        主逻辑* g = 主逻辑::m_唯一实例.get();
        if (!g) return;
        if (frame == 0) g->重新游戏();
        g->m_主光源1->intensity = intensity;
    };
    std::string err;
    EXPECT_EQ(runWindowed(*world, config, err), WindowResult::Closed) << err;
    world.reset();
    主逻辑::m_唯一实例.reset();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    std::vector<float> band;
    if (!data) return band;
    for (int y = h * 3 / 10; y < h * 8 / 10; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
            band.push_back(0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]);
        }
    stbi_image_free(data);
    fs::remove(png);
    return band;
}

float percentile(std::vector<float> v, float p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(float(v.size()) * p))];
}
}  // namespace

TEST(LightPeak, PlatesAndGapsStayApartAtEveryIntensityOfTheCycle) {
    TOWERHOP_NEEDS_DISPLAY();
    for (float intensity : {1.35f, 5.4f, -2.7f}) {
        const std::vector<float> band = towerBand(intensity);
        ASSERT_FALSE(band.empty()) << "no frame at " << intensity;
        const float dark = percentile(band, 0.1f), bright = percentile(band, 0.9f);
        const float white = float(std::count_if(band.begin(), band.end(), [](float l) { return l > 248; }));
        EXPECT_GT(bright - dark, 60.0f) << "plates against the gaps at " << intensity;
        EXPECT_LT(white / float(band.size()), 0.05f) << "clipped to white at " << intensity;
        EXPECT_GT(bright, 90.0f) << "plates lit at " << intensity;
    }
}
