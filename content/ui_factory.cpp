/*
 * Builds UI objects by stacking components on a rect object: rect creates the object and sets its
 * placement, and the other builders add an image, text or control to it. Buttons and toggles also
 * get a child text whose name is derived from the control's, which is how labelOf finds it later.
 * localise and relabel then tie a text to a key through a component on the same object.
 */
#include "content/ui_factory.h"

#include "localisation/text_by_key.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"

namespace ui_factory {

SceneObject& rect(World& w, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = w.createObject(std::move(name), parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchor = anchor;
    r.anchoredPosition = position;
    r.size = size;
    return o;
}

UIElement& panel(World& w, SceneObject* parent, std::string name, std::string group, Vec2 anchor,
                 Vec2 position, Vec2 size, Color background) {
    // The name is copied here, not moved, because elementName takes it below.
    SceneObject& o = rect(w, parent, name, anchor, position, size);
    auto& img = o.addComponent<Image>();
    img.color = background;
    auto& e = o.addComponent<UIElement>();
    e.elementName = std::move(name);
    e.groupName = std::move(group);
    return e;
}

Text& text(World& w, SceneObject* parent, std::string name, std::string content, Vec2 anchor, Vec2 position,
           Vec2 size, float fontSize, Color color) {
    SceneObject& o = rect(w, parent, std::move(name), anchor, position, size);
    auto& t = o.addComponent<Text>();
    t.text = std::move(content);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Image& image(World& w, SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
             Color color) {
    SceneObject& o = rect(w, parent, std::move(name), anchor, position, size);
    auto& img = o.addComponent<Image>();
    img.color = color;
    return img;
}

Button& button(World& w, SceneObject* parent, std::string name, std::string label, Vec2 anchor, Vec2 position,
               Vec2 size, Color color) {
    SceneObject& o = rect(w, parent, name, anchor, position, size);
    o.addComponent<Image>().color = color;
    auto& b = o.addComponent<Button>();
    // The label covers the whole control at 45% of its height: a button 160 high gets words of
    // size 72.
    text(w, &o, name + "文字", std::move(label), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.45f);
    return b;
}

Toggle& toggle(World& w, SceneObject* parent, std::string name, std::string label, Vec2 anchor, Vec2 position,
               Vec2 size, Color color) {
    SceneObject& o = rect(w, parent, name, anchor, position, size);
    o.addComponent<Image>().color = color;
    auto& t = o.addComponent<Toggle>();
    text(w, &o, name + "文字", std::move(label), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.45f);
    return t;
}

// Works only on a control made by button or toggle and not renamed since: the lookup joins the
// object's current name with the suffix, and the result is dereferenced unchecked.
Text& labelOf(Component& control) {
    return *control.object().findChild(control.object().name() + "文字")->getComponent<Text>();
}

// Adds a new component on each call, so a text that already has a key should go through relabel.
void localise(Text& t, std::string key) {
    auto& k = t.object().addComponent<多语言扩展>();
    k.m_关联Text = t;
    k.m_文本Key = std::move(key);
}

void relabel(Text& t, std::string key) {
    auto* k = t.object().getComponent<多语言扩展>();
    if (!k) {
        localise(t, std::move(key));
        k = t.object().getComponent<多语言扩展>();
    } else {
        k->m_文本Key = std::move(key);
    }
    // Runs after the key is set on either path, so the refresh works from the new key.
    k->刷新();
}

}  // namespace ui_factory
