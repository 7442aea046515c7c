// platform/ui/text_scale.h
// How large the texts of a World are drawn: every canvas text and every 3D text at this many times
// its own font size, the rects around them unchanged. The game sets it from the player's choice;
// the painter draws with it and the text measures of layout checks read it.
#pragma once

class World;

class TextScale {
public:
    float factor = 1.0f;  // times each text's own size; 1 draws texts as the content sizes them

    // The World's scale, made at 1 on first use.
    static TextScale& of(World& w);
    // The factor the World draws with: 1 while nobody has set one.
    [[nodiscard]] static float factorOf(const World& w);
};
