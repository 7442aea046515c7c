#include "platform/ui/imgui/ui_painter.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/imgui/fat_fan.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "platform/ui/text_scale.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_focus.h"

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kFontBasePixels = 48.0f;
constexpr float IM_PI = 3.14159265f;

ImU32 toImColor(const Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}
ImVec2 iv(Vec2 v) {
    return {v.x, v.y};
}

// ImGui's filled rounded rectangle and disc, the same points cut into fat triangles (fat_fan.h).
void fillRect(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float rounding) {
    const int before = dl->IdxBuffer.Size;
    dl->AddRectFilled(a, b, col, rounding);
    fat_fan::recutLastFill(dl, before);
}
void fillCircle(ImDrawList* dl, ImVec2 c, float radius, ImU32 col, int segments = 0) {
    const int before = dl->IdxBuffer.Size;
    dl->AddCircleFilled(c, radius, col, segments);
    fat_fan::recutLastFill(dl, before);
}

// Decodes one UTF-8 character at p; returns its length (1 for a stray byte, which decodes as 0xFFFD).
int decodeUtf8(const unsigned char* p, const unsigned char* end, unsigned& out) {
    const unsigned c = p[0];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || p + n > end) {
        out = 0xFFFD;
        return 1;
    }
    out = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            out = 0xFFFD;
            return 1;
        }
        out = (out << 6) | (p[i] & 0x3F);
    }
    return n;
}
}  // namespace

UiPainter::UiPainter() : m_inAtlas(0x10000, false) {
    for (unsigned c = 0x20; c < 0x100; ++c) m_inAtlas[c] = true;
}

bool UiPainter::noteShownTexts(World& w) {
    const bool staleBefore = m_atlasStale;
    m_atlasStale = false;
    m_roots.clear();
    w.forEachVisible<RectTransform>([&](RectTransform& rt) { m_roots.push_back(&rt.object()); });
    for (SceneObject* root : m_roots) noteTree(*root);
    w.forEachVisible<Text3D>([&](Text3D& t) { noteGlyphs(t.text); });
    const bool grew = m_atlasStale;
    m_atlasStale = staleBefore || grew;
    return grew;
}

void UiPainter::noteTree(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* t = o.getComponent<Text>()) noteGlyphs(t->text);
    for (SceneObject* ch : o.children()) noteTree(*ch);
}

bool UiPainter::init(const std::vector<std::string>& texts, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    m_haveFontFile = std::filesystem::exists(kFontPath);
    for (const auto& t : texts) noteGlyphs(t);
    buildFont();
    if (!ImGui_ImplOpenGL3_Init(gl_api::kGlslVersion)) {
        error = "the UI backend did not start";
        return false;
    }
    m_ready = true;
    return true;
}

void UiPainter::noteGlyphs(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned c = 0;
        p += decodeUtf8(p, end, c);
        if (c < m_inAtlas.size() && !m_inAtlas[c]) {
            m_inAtlas[c] = true;
            m_glyphs.push_back(c);
            m_atlasStale = true;
        }
    }
}

void UiPainter::buildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (unsigned c : m_glyphs) builder.AddChar(ImWchar(c));
    static ImVector<ImWchar> ranges;  // must outlive the atlas build
    ranges.clear();
    builder.BuildRanges(&ranges);
    m_font = m_haveFontFile ? io.Fonts->AddFontFromFileTTF(kFontPath, kFontBasePixels, nullptr, ranges.Data)
                            : nullptr;
    if (!m_font) m_font = io.Fonts->AddFontDefault();
    io.Fonts->Build();
    m_atlasStale = false;
}

unsigned UiPainter::pictureOf(const std::shared_ptr<Sprite>& sprite) {
    Picture& p = m_pictures[sprite.get()];
    if (p.texture && !p.sprite.expired()) return p.texture;
    if (!p.texture) glGenTextures(1, &p.texture);
    p.sprite = sprite;
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return p.texture;
}

void UiPainter::shutdown() {
    if (!m_ready) return;
    for (auto& [key, p] : m_pictures) glDeleteTextures(1, &p.texture);
    m_pictures.clear();
    m_fragmentCounter.release();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    m_ready = false;
}

// What ImGui's platform backend would tell it each frame: the drawable size and the frame time.
void UiPainter::newFrame(const ViewInfo& view) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(view.width), float(view.height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;  // ImGui animates nothing the game shows; any positive time does
}

UiPainter::Rect UiPainter::toWindow(const Vec2& a, const Vec2& b) const {
    // Canvas y grows upwards, window y downwards.
    const Vec2 p0{m_offset.x + a.x * m_scale, m_windowHeight - (m_offset.y + b.y * m_scale)};
    const Vec2 p1{m_offset.x + b.x * m_scale, m_windowHeight - (m_offset.y + a.y * m_scale)};
    return {p0, p1};
}

void UiPainter::paint(World& w, const ViewInfo& view) {
    noteShownTexts(w);
    if (m_atlasStale && m_haveFontFile) {
        // A text of this frame has characters the atlas lacks (a changed language, a panel's first
        // showing, a new message): grow the atlas before anything is drawn with it.
        buildFont();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    newFrame(view);
    ImGui::NewFrame();
    const float W = float(view.width), H = float(view.height);
    m_windowHeight = H;
    m_textScale = TextScale::factorOf(w);
    m_scale = std::min(W / RectTransform::kCanvasWidth, H / RectTransform::kCanvasHeight);
    m_offset = {(W - RectTransform::kCanvasWidth * m_scale) * 0.5f,
                (H - RectTransform::kCanvasHeight * m_scale) * 0.5f};

    m_hidden.clear();
    paintWorldMarks(w, view);
    paintCanvas(w);
    m_hidden.collapseHidden(ImGui::GetForegroundDrawList());
    ImGui::Render();
    const bool counting = countFragments && m_fragmentCounter.begin();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    m_fragments = counting ? m_fragmentCounter.end() : -1;
}

namespace {
// One particle: a bright core in its colour, a darker rim so that it reads on pale plates, and a
// faint glow so that it reads on the dark sky. It fades out over the last third of its life.
void paintParticle(ImDrawList* dl, Vec2 at, float radius, const Color& c, float lifeLeft) {
    const float fade = std::clamp(lifeLeft / 0.33f, 0.0f, 1.0f);
    const Color rim{c.r * 0.35f, c.g * 0.35f, c.b * 0.4f, 0.6f * c.a};
    constexpr int kSegments = 12;
    fillCircle(dl, iv(at), radius * 1.9f, toImColor(c, 0.16f * fade), kSegments);
    fillCircle(dl, iv(at), radius * 1.2f, toImColor(rim, fade), kSegments);
    fillCircle(dl, iv(at), radius, toImColor(c, fade), kSegments);
}
}  // namespace

// Particles and 3D texts, under the canvas, found through the World's lists of visible ones.
void UiPainter::paintWorldMarks(World& w, const ViewInfo& view) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float H = float(view.height);
    w.forEachVisible<ParticleSystem>([&](ParticleSystem& ps) {
        for (const auto& p : ps.particles()) {
            Vec2 s, top;
            if (!view.project(p.position, s) || !view.project(p.position + Vec3(0, ps.size, 0), top))
                continue;
            // Sized by its distance, as a thing in the scene is; never a speck, never a blot.
            const float radius = std::clamp(glm::distance(s, top), 1.5f, H * 0.03f);
            m_hidden.beginPiece(dl);
            paintParticle(dl, s, radius, ps.color, 1.0f - p.age / std::max(ps.lifetime, 1e-3f));
            m_hidden.endPiece(dl);
        }
    });
    w.forEachVisible<Text3D>([&](Text3D& t) {
        if (t.text.empty()) return;
        Vec2 s;
        if (!view.project(t.transform().position(), s)) return;
        const float px = std::max(10.0f, t.size * H * 0.12f) * m_textScale;
        const ImVec2 size = m_font->CalcTextSizeA(px, FLT_MAX, 0, t.text.c_str());
        m_hidden.beginPiece(dl);
        dl->AddText(m_font, px, ImVec2(s.x - size.x * 0.5f, s.y - size.y * 0.5f), toImColor(t.color, 1),
                    t.text.c_str());
        m_hidden.endPiece(dl);
    });
}

// The canvas trees, from the World's list of visible roots, in the order they were made: a panel
// made later lies over one made earlier, whichever was shown last.
void UiPainter::paintCanvas(World& w) {
    m_roots.clear();
    w.forEachVisible<RectTransform>([&](RectTransform& rt) { m_roots.push_back(&rt.object()); });
    std::sort(m_roots.begin(), m_roots.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->creationOrder() < b->creationOrder();
    });
    const Rect screen = toWindow({0, 0}, {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
    const auto* focus = w.service<UiFocus>();
    m_focusMark = focus ? focus->marked() : nullptr;
    for (SceneObject* root : m_roots) paintTree(*root, screen, 1.0f, 1.0f);
}

// One widget and everything under it: its rect on the parent's, then its picture, its text and its
// toggle mark, then its children over it.
void UiPainter::paintTree(SceneObject& o, const Rect& parent, float alpha, float scale) {
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return;
    if (auto* e = o.getComponent<UIElement>()) {
        alpha *= e->animationAlpha();
        scale *= e->animationScale();
    }
    const Rect r = place(*rt, parent, scale);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    m_hidden.beginPiece(dl);
    if (auto* img = o.getComponent<Image>()) paintImage(o, *img, r, alpha);
    if (auto* t = o.getComponent<Text>(); t && !t->text.empty()) paintText(*t, r, alpha, scale);
    paintToggleMark(o, r, alpha);
    m_hidden.endPiece(dl);
    for (SceneObject* ch : o.children()) paintTree(*ch, r, alpha, scale);
    if (&o == m_focusMark) {
        m_hidden.beginPiece(dl);
        paintFocusMark(r, alpha);
        m_hidden.endPiece(dl);
    }
}

// Anchor on the parent rect (window pixels, y down), then the pivot's offset in reference units.
UiPainter::Rect UiPainter::place(const RectTransform& rt, const Rect& parent, float scale) const {
    const Vec2 pSize = parent.max - parent.min;
    const Vec2 anchor{parent.min.x + rt.anchor.x * pSize.x, parent.max.y - rt.anchor.y * pSize.y};
    const Vec2 centre{anchor.x + rt.anchoredPosition.x * m_scale, anchor.y - rt.anchoredPosition.y * m_scale};
    const Vec2 size = rt.size * m_scale * scale;
    const Vec2 minP{centre.x - rt.pivot.x * size.x, centre.y - (1 - rt.pivot.y) * size.y};
    return {minP, minP + size};
}

void UiPainter::paintImage(SceneObject& o, const Image& img, const Rect& r, float alpha) {
    const bool pressed = (o.getComponent<Button>() && o.getComponent<Button>()->pressed) ||
                         (o.getComponent<Toggle>() && o.getComponent<Toggle>()->pressed);
    const float dim = pressed ? 0.6f : 1.0f;  // a control under a finger reads as pushed in
    const ImU32 col =
        toImColor({img.color.r * dim, img.color.g * dim, img.color.b * dim, img.color.a}, alpha);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const Vec2 size = r.max - r.min;
    const Vec2 c = (r.min + r.max) * 0.5f;
    const float radius = std::min(size.x, size.y) * 0.5f;
    if (img.fill == Image::Fill::Radial) {
        const float a0 = -IM_PI * 0.5f, a1 = a0 + 2 * IM_PI * std::clamp(img.fillAmount, 0.0f, 1.0f);
        dl->PathArcTo(iv(c), radius * 0.85f, a0, a1, 48);
        dl->PathStroke(col, 0, radius * 0.22f);
    } else if (img.fill == Image::Fill::Horizontal) {
        const float filled = (r.max.x - r.min.x) * std::clamp(img.fillAmount, 0.0f, 1.0f);
        // An empty bar draws nothing: the rounded ends alone would show as a sliver.
        if (filled >= 1.0f)
            fillRect(dl, iv(r.min), ImVec2(r.min.x + filled, r.max.y), col, std::min(size.y, filled) * 0.5f);
    } else if (img.sprite && img.sprite->width > 0 &&
               img.sprite->pixels.size() == size_t(img.sprite->width * img.sprite->height * 4)) {
        const auto id = ImTextureID(intptr_t(pictureOf(img.sprite)));
        dl->AddImage(id, iv(r.min), iv(r.max), ImVec2(0, 0), ImVec2(1, 1), col);
    } else {
        paintShape(img.sprite ? img.sprite->shape : Sprite::Shape::RoundedRect, r, col);
        noteCover(img, r, col);
    }
}

// A plain or rounded rectangle drawn fully opaque hides what lies wholly inside it, a pixel in
// from its edges (where the anti-aliased rim is not yet opaque) and clear of its round corners.
void UiPainter::noteCover(const Image& img, const Rect& r, ImU32 col) {
    const Sprite::Shape shape = img.sprite ? img.sprite->shape : Sprite::Shape::RoundedRect;
    if (((col >> IM_COL32_A_SHIFT) & 0xFF) != 0xFF) return;
    if (shape != Sprite::Shape::Rect && shape != Sprite::Shape::RoundedRect) return;
    const Vec2 size = r.max - r.min;
    const float corner =
        shape == Sprite::Shape::Rect ? 0.0f : std::min(24.0f * m_scale, std::min(size.x, size.y) * 0.5f);
    constexpr float kRim = 1.0f;
    const float inset = std::max(corner, kRim);
    m_hidden.addCover({r.min.x + inset, r.min.y + kRim}, {r.max.x - inset, r.max.y - kRim});
    m_hidden.addCover({r.min.x + kRim, r.min.y + inset}, {r.max.x - kRim, r.max.y - inset});
}

// A sprite drawn from its shape: circles, rings, a cross, a heart, a star or a (rounded) rect.
void UiPainter::paintShape(Sprite::Shape shape, const Rect& r, ImU32 col) const {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const Vec2 size = r.max - r.min;
    const Vec2 c = (r.min + r.max) * 0.5f;
    const float radius = std::min(size.x, size.y) * 0.5f;
    switch (shape) {
        case Sprite::Shape::Circle:
        case Sprite::Shape::Coin:
            fillCircle(dl, iv(c), radius, col, 40);
            break;
        case Sprite::Shape::Ring:
            dl->AddCircle(iv(c), radius * 0.85f, col, 40, radius * 0.2f);
            break;
        case Sprite::Shape::Cross:
            dl->AddLine(iv(r.min), iv(r.max), col, radius * 0.25f);
            dl->AddLine(ImVec2(r.min.x, r.max.y), ImVec2(r.max.x, r.min.y), col, radius * 0.25f);
            break;
        case Sprite::Shape::Heart:
            fillCircle(dl, ImVec2(c.x - radius * 0.45f, c.y - radius * 0.2f), radius * 0.5f, col);
            fillCircle(dl, ImVec2(c.x + radius * 0.45f, c.y - radius * 0.2f), radius * 0.5f, col);
            dl->AddTriangleFilled(ImVec2(c.x - radius * 0.93f, c.y), ImVec2(c.x + radius * 0.93f, c.y),
                                  ImVec2(c.x, c.y + radius * 0.9f), col);
            break;
        case Sprite::Shape::Star: {
            ImVec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                const float a = -IM_PI * 0.5f + float(i) * IM_PI / 5;
                const float rr = (i % 2 == 0) ? radius : radius * 0.45f;
                pts[i] = ImVec2(c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
            }
            for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(iv(c), pts[i], pts[(i + 1) % 10], col);
            break;
        }
        case Sprite::Shape::Rect:
            dl->AddRectFilled(iv(r.min), iv(r.max), col);
            break;
        default:
            fillRect(dl, iv(r.min), iv(r.max), col, std::min(24.0f * m_scale, radius));
            break;
    }
}

void UiPainter::paintText(const Text& t, const Rect& r, float alpha, float scale) {
    const float px = t.fontSize * m_scale * scale * m_textScale;
    const float width = r.max.x - r.min.x;
    const ImVec2 ts = m_font->CalcTextSizeA(px, FLT_MAX, width, t.text.c_str());
    float x = r.min.x;
    if (t.align == Text::Align::Center) x = (r.min.x + r.max.x - ts.x) * 0.5f;
    if (t.align == Text::Align::Right) x = r.max.x - ts.x;
    const float y = (r.min.y + r.max.y - ts.y) * 0.5f;
    ImGui::GetForegroundDrawList()->AddText(m_font, px, ImVec2(x, y), toImColor(t.color, alpha),
                                            t.text.c_str(), nullptr, width);
}

// A toggle that is on wears a frame. (Clicks are routed by the World from the same layout.)
void UiPainter::paintToggleMark(SceneObject& o, const Rect& r, float alpha) {
    auto* tg = o.getComponent<Toggle>();
    if (!tg || !tg->isOn()) return;
    ImGui::GetForegroundDrawList()->AddRect(iv(r.min), iv(r.max), toImColor({1, 1, 1, 0.9f}, alpha),
                                            12 * m_scale, 0, 4);
}

// The keyboard's focus: a bright ring with a dark rim just outside the control, over its label, so
// it reads on a gold button, a dark panel and every theme's sky alike, and never looks like the
// white frame of a toggle that is on.
void UiPainter::paintFocusMark(const Rect& r, float alpha) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float gap = 14 * m_scale, rim = 12 * m_scale, ring = 6 * m_scale;
    const ImVec2 a(r.min.x - gap, r.min.y - gap), b(r.max.x + gap, r.max.y + gap);
    const float round = 28 * m_scale;
    dl->AddRect(a, b, toImColor({0.05f, 0.05f, 0.12f, 0.85f}, alpha), round, 0, std::max(rim, 2.0f));
    dl->AddRect(a, b, toImColor({1.0f, 0.93f, 0.3f, 1.0f}, alpha), round, 0, std::max(ring, 1.5f));
}
