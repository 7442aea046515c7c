// platform/ui/imgui/ui_painter.h
// Draws the retained UI widgets of a World (texts, images, buttons, toggles, panels with their
// show/hide animation, 3D texts and particles) with Dear ImGui's draw lists, scaling the 1080 x 1920
// reference canvas to the window. It also turns a pointer release over a button or toggle into its
// click. Game code never draws: it only sets the widgets' fields.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/gl/fragment_counter.h"
#include "platform/ui/imgui/hidden_pieces.h"
#include "platform/ui/sprite.h"

struct ImFont;
class World;
class SceneObject;
class RectTransform;
class Image;
class Text;
struct ViewInfo;

class UiPainter {
public:
    UiPainter();

    // Count the pass's fragment shader runs into fragments() (benchmarks of the UI's area). Each
    // frame then waits for the count, so frame times taken with it on are not the game's.
    bool countFragments = false;
    // Sets up ImGui on the current GL context, with a font holding the glyphs of the given texts
    // (the game's own strings) besides ASCII. ImGui takes no input of its own: the World routes
    // the pointer to the controls.
    bool init(const std::vector<std::string>& texts, std::string& error);
    void shutdown();

    // Draws one frame of UI over the 3D view.
    void paint(World& w, const ViewInfo& view);
    // The last frame's fragment shader runs; -1 when not counted (or the driver cannot count).
    [[nodiscard]] long long fragments() const { return m_fragments; }
    // Notes the characters of every text the next frame draws (shown canvas texts and 3D texts), so
    // that each text draws right on the first frame it shows. True when the atlas must grow for
    // them. The frame does this itself; it needs no GL.
    bool noteShownTexts(World& w);
    // A pointer release at window pixel p: clicks the top-most active button or toggle under it.
    // Returns true when a control took it.

private:
    struct Rect {
        Vec2 min, max;  // window pixels, y down
    };
    void newFrame(const ViewInfo& view);
    void paintWorldMarks(World& w, const ViewInfo& view);  // particles and 3D texts
    void paintCanvas(World& w);                            // every visible canvas tree
    void paintTree(SceneObject& o, const Rect& parent, float alpha, float scale);
    [[nodiscard]] Rect place(const RectTransform& rt, const Rect& parent, float scale) const;
    void paintImage(SceneObject& o, const Image& img, const Rect& r, float alpha);
    void noteCover(const Image& img, const Rect& r, unsigned color);  // what an opaque picture hides
    void paintShape(Sprite::Shape shape, const Rect& r, unsigned color) const;
    void paintText(const Text& t, const Rect& r, float alpha, float scale);
    void paintToggleMark(SceneObject& o, const Rect& r, float alpha);
    void paintFocusMark(const Rect& r, float alpha);  // the frame of the keyboard's focus
    [[nodiscard]] Rect toWindow(const Vec2& canvasMin, const Vec2& canvasMax) const;

    // Glyph atlas: only characters the game has shown go in; a text with new ones grows it.
    void buildFont();
    void noteGlyphs(const std::string& text);
    void noteTree(SceneObject& o);

    ImFont* m_font = nullptr;
    std::vector<bool> m_inAtlas;     // by code point (the basic plane)
    std::vector<unsigned> m_glyphs;  // code points in the atlas besides ASCII
    bool m_atlasStale = false;       // a text needs a glyph the atlas lacks
    bool m_haveFontFile = false;
    float m_scale = 0.5f;  // window pixels per reference unit
    Vec2 m_offset{0, 0};   // window pixels of the canvas's bottom-left corner
    float m_windowHeight = 960;
    float m_textScale = 1.0f;           // the World's text scale, read each frame
    std::vector<SceneObject*> m_roots;  // this frame's canvas roots, in creation order
    // this frame's focused control, framed when drawn
    const SceneObject* m_focusMark = nullptr;
    bool m_ready = false;
    HiddenPieces m_hidden;  // this frame's pieces, and what later opaque pictures hide of them
    FragmentCounter m_fragmentCounter;
    long long m_fragments = -1;

    // Pictures of pixel sprites, uploaded once each; a sprite freed and another made at its
    // address is told apart by the expired weak reference.
    struct Picture {
        std::weak_ptr<Sprite> sprite;
        unsigned texture = 0;
    };
    unsigned pictureOf(const std::shared_ptr<Sprite>& sprite);
    std::map<const Sprite*, Picture> m_pictures;
};
