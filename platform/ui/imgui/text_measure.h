// platform/ui/imgui/text_measure.h
// Measures texts the way the UI painter draws them: the same CJK font (which carries the Latin
// letters too), the same pixel sizes and the same wrapping at a rect's width. Tests use it to find
// a text that overflows its element or a character the font cannot draw, at any window size,
// without a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

class TextMeasure {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    [[nodiscard]] bool haveFont() const;  // the font file is installed
    // Width and height in pixels of text drawn at px pixels a line, wrapped at wrapWidth pixels.
    [[nodiscard]] Vec2 size(const std::string& text, float px, float wrapWidth);
    // The characters of text that the font has no glyph for, in order of appearance.
    [[nodiscard]] std::vector<unsigned> missingGlyphs(const std::string& text);

private:
    struct Atlas;
    void include(const std::string& text);  // rebuilds the atlas when text has new characters
    std::unique_ptr<Atlas> m_atlas;
};
