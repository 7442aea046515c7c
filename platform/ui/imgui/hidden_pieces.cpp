/*
 * Remembers where each piece's indices and vertices sit in the draw list, then flattens the
 * triangles of pieces that a later region encloses. Runs are kept as buffer positions, so one list
 * must serve the whole frame, growing only at its end. Each frame runs clear, then beginPiece,
 * addCover and endPiece per piece, then collapseHidden.
 */
#include "platform/ui/imgui/hidden_pieces.h"

#include <imgui.h>

#include <algorithm>

void HiddenPieces::clear() {
    m_pieces.clear();
    m_covers.clear();
    m_open = false;
}

void HiddenPieces::beginPiece(const void* list) {
    const auto& dl = *static_cast<const ImDrawList*>(list);
    Piece p;
    p.firstIndex = dl.IdxBuffer.Size;
    p.firstVertex = dl.VtxBuffer.Size;
    m_pieces.push_back(p);
    m_open = true;
}

void HiddenPieces::endPiece(const void* list) {
    if (!m_open) return;
    m_open = false;
    const auto& dl = *static_cast<const ImDrawList*>(list);
    Piece& p = m_pieces.back();
    p.endIndex = dl.IdxBuffer.Size;
    p.endVertex = dl.VtxBuffer.Size;
    if (p.endVertex == p.firstVertex) return;
    // Starting from a real vertex keeps the default (0, 0) from stretching the box to the window's
    // corner.
    const ImVec2 first = dl.VtxBuffer[p.firstVertex].pos;
    p.min = p.max = {first.x, first.y};
    for (int v = p.firstVertex; v < p.endVertex; ++v) {
        const ImVec2 at = dl.VtxBuffer[v].pos;
        p.min = glm::min(p.min, Vec2(at.x, at.y));
        p.max = glm::max(p.max, Vec2(at.x, at.y));
    }
}

void HiddenPieces::addCover(Vec2 min, Vec2 max) {
    // Insets can use up a small shape: 40 wide with 20 off each side leaves nothing, so it is
    // dropped.
    if (m_pieces.empty() || min.x >= max.x || min.y >= max.y) return;
    m_covers.push_back({min, max, int(m_pieces.size()) - 1});
}

int HiddenPieces::collapseHidden(void* list) const {
    auto& dl = *static_cast<ImDrawList*>(list);
    int hidden = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& p = m_pieces[i];
        if (p.endIndex <= p.firstIndex) continue;
        // One region must hold the whole box; two that cover it only jointly do not count. The
        // strict comparison stops a piece hiding itself: piece 5's region can hide 0 to 4.
        const bool covered = std::any_of(m_covers.begin(), m_covers.end(), [&](const Cover& c) {
            return c.piece > int(i) && p.min.x >= c.min.x && p.min.y >= c.min.y && p.max.x <= c.max.x &&
                   p.max.y <= c.max.y;
        });
        if (!covered) continue;
        // Each triangle becomes its first corner three times: no area, so no pixel, and every
        // index stays one its own draw command can read.
        for (int t = p.firstIndex; t + 2 < p.endIndex; t += 3)
            dl.IdxBuffer[t + 1] = dl.IdxBuffer[t + 2] = dl.IdxBuffer[t];
        ++hidden;
    }
    return hidden;
}
