// platform/ui/imgui/hidden_pieces.h
// Leaves out of the UI pass what a later opaque picture hides wholly: the menu under the
// achievements panel, the HUD's score under the win panel, everything under the advertisement's
// curtain. Blended over with full opacity, those pixels would be replaced anyway; a software
// rasteriser still shades every one of them first. The painter notes each piece it draws (one
// widget's picture and text, a world mark) and each region a piece fills opaque, in paint order;
// before the list goes to GL, every piece lying wholly inside a region painted after it has its
// triangles collapsed to points, which the rasteriser skips. Nothing else changes.
#pragma once

#include <vector>

#include "platform/core/math.h"

class HiddenPieces {
public:
    // Forgets the last frame's pieces and regions.
    void clear();
    // Around the drawing of one piece into `list` (an ImDrawList).
    void beginPiece(const void* list);
    void endPiece(const void* list);
    // A region (window pixels, y down) that the piece being drawn fills with full opacity.
    void addCover(Vec2 min, Vec2 max);
    // Collapses the triangles of every piece a later region hides wholly; returns how many pieces.
    int collapseHidden(void* list) const;

private:
    struct Piece {
        int firstIndex = 0, endIndex = 0;  // its run in the list's index buffer
        int firstVertex = 0, endVertex = 0;
        Vec2 min{0, 0}, max{0, 0};  // the box of its vertices
    };
    struct Cover {
        Vec2 min, max;
        int piece;  // the piece that fills it: it hides only pieces before this one
    };
    std::vector<Piece> m_pieces;
    std::vector<Cover> m_covers;
    bool m_open = false;
};
