// content/ui_factory.h
// Small builders for the UI the scene is made of: panels, texts, images, buttons and toggles on the
// 1080 x 1920 reference canvas. Positions are the pivot's offset from the anchor, in reference units.
#pragma once

#include <string>

#include "platform/core/math.h"

class World;
class SceneObject;
class UIElement;
class Text;
class Image;
class Button;
class Toggle;
class Component;

namespace ui_factory {
// The anchors every part of the UI shares (its colours are in ui/palette.h).
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};

// A plain rect object under parent.
SceneObject& rect(World& w, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A panel: a UI element with an element name and group name, and a background image.
UIElement& panel(World& w, SceneObject* parent, std::string name, std::string group, Vec2 anchor,
                 Vec2 position, Vec2 size, Color background);
Text& text(World& w, SceneObject* parent, std::string name, std::string content, Vec2 anchor, Vec2 position,
           Vec2 size, float fontSize, Color color = {1, 1, 1, 1});
Image& image(World& w, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
             Color color);
// A button with a background image and a label.
Button& button(World& w, SceneObject* parent, std::string name, std::string label, Vec2 anchor, Vec2 position,
               Vec2 size, Color color);
Toggle& toggle(World& w, SceneObject* parent, std::string name, std::string label, Vec2 anchor, Vec2 position,
               Vec2 size, Color color);
// The label text the factory puts inside a button or toggle.
Text& labelOf(Component& control);
// Lets a scene text take its words from the static language table, under key, when the table has
// it; the text keeps what the scene set otherwise.
void localise(Text& t, std::string key);
// Gives a localised text another key and shows its words at once; a language switch keeps it.
void relabel(Text& t, std::string key);
}  // namespace ui_factory
