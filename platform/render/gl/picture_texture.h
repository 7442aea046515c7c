// platform/render/gl/picture_texture.h
// The colour texture a picture is scaled to the window from, made one way for the game's own frame
// and for the benchmarks' floor, so that both take the same path to the window.
#pragma once

namespace picture_texture {
// A width x height texture sampled with bilinear filtering and clamped at its edges, filled from
// texels (in the byte order below) or left undefined when texels is null; left unbound. On the
// desktop it is asked for in the window's own byte order (blue first): a software rasteriser
// copies such a picture to the window with its fast span path, and at three times the speed.
[[nodiscard]] unsigned make(int width, int height, const void* texels = nullptr);
}  // namespace picture_texture
