/*
 * Copies the framebuffer to memory, turns its rows over and saves them as a PNG. It needs a
 * current GL context, and the window loop calls it before the swap, which leaves the back buffer
 * undefined.
 */
#include "platform/app/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool writeScreenshot(const std::string& path, int width, int height, std::string& error) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = size_t(width) * 4;
    // At height 3, output row 0 takes GL row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + size_t(height - 1 - y) * row, row, flipped.data() + size_t(y) * row);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        error = "could not write " + path;
        return false;
    }
    return true;
}
