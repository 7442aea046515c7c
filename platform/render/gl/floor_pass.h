// platform/render/gl/floor_pass.h
// The least a frame in the window can cost: a clear and one textured quad over the whole window,
// sampled with bilinear filtering as the scaled picture is. Benchmarks time it beside the game at
// the same size, on the same rasteriser threads, so that a figure taken on a loaded machine still
// says how far the game is from the floor.
#pragma once

#include <string>

class FloorPass {
public:
    FloorPass() = default;
    ~FloorPass();
    FloorPass(const FloorPass&) = delete;
    FloorPass& operator=(const FloorPass&) = delete;

    // Builds the program and a patterned texture of the given size; needs a current GL context.
    bool init(int width, int height, std::string& error);
    // Clears the window's framebuffer and draws the texture over it.
    void draw(int windowWidth, int windowHeight);

private:
    unsigned m_program = 0, m_vao = 0, m_texture = 0;
};
