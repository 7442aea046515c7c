/*
 * Measures text on the CPU with an ImGui font atlas that grows as new characters turn up. Both
 * measuring and the search for missing glyphs first pass their text through include, which
 * rebuilds the atlas if needed and so guarantees a loaded font. Without the font file, ImGui's
 * default font stands in.
 */
#include "platform/ui/imgui/text_measure.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <set>

namespace {
constexpr float kBasePixels = 48.0f;  // the painter's atlas size; sizes scale linearly from it

// Code points of a UTF-8 text; a stray byte reads as U+FFFD.
std::vector<unsigned> codePoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + size_t(n) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E4 B8 AD, n is 3 and the mask 0x0F,
        // giving 4, then 0x138, then 0x4E2D.
        unsigned cp = n == 1 ? c : c & (0x3Fu >> (n - 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3Fu);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}
}  // namespace

struct TextMeasure::Atlas {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    std::set<unsigned> glyphs;  // asked for so far, besides the default ranges
    ImVector<ImWchar> ranges;   // must outlive the build
    bool stale = true;
    bool haveFile = false;

    void build() {
        // Clearing frees the old fonts, so font is invalid until it is set again below.
        atlas.Clear();
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(atlas.GetGlyphRangesDefault());
        for (unsigned c : glyphs)
            if (c <= 0xFFFF) builder.AddChar(ImWchar(c));
        ranges.clear();
        builder.BuildRanges(&ranges);
        font = haveFile ? atlas.AddFontFromFileTTF(kFontPath, kBasePixels, nullptr, ranges.Data) : nullptr;
        if (!font) font = atlas.AddFontDefault();
        atlas.Build();
        stale = false;
    }
};

TextMeasure::TextMeasure() : m_atlas(std::make_unique<Atlas>()) {
    m_atlas->haveFile = std::filesystem::exists(kFontPath);
}

// Defined here, where Atlas is complete, because unique_ptr needs the full type to delete it.
TextMeasure::~TextMeasure() = default;

bool TextMeasure::haveFont() const {
    return m_atlas->haveFile;
}

void TextMeasure::include(const std::string& text) {
    for (unsigned c : codePoints(text))
        if (c >= 0x100 && m_atlas->glyphs.insert(c).second) m_atlas->stale = true;
    if (m_atlas->stale) m_atlas->build();
}

Vec2 TextMeasure::size(const std::string& text, float px, float wrapWidth) {
    include(text);
    const ImVec2 s = m_atlas->font->CalcTextSizeA(px, FLT_MAX, wrapWidth, text.c_str());
    return {s.x, s.y};
}

std::vector<unsigned> TextMeasure::missingGlyphs(const std::string& text) {
    include(text);
    std::vector<unsigned> missing;
    for (unsigned c : codePoints(text))
        if (c > 0xFFFF || !m_atlas->font->FindGlyphNoFallback(ImWchar(c))) missing.push_back(c);
    return missing;
}
