// platform/ui/ui_registry.h
// The registry of UI elements of one World, in registration order. Walks go by element name: names
// in the order they first appear among the registered elements, and for each name its elements in
// registration order. Names are read at walk time, so an element named after it registered is
// found under its current name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

class UIElement;

class UIRegistry {
public:
    void add(UIElement& e);
    void remove(UIElement& e);
    [[nodiscard]] bool empty() const;
    // Calls fn for every live element, walking names in order and each name's elements in order.
    template <class F>
    void forEach(F&& fn) const {
        for (const auto* name : names())
            for (const auto& r : m_elements)
                if (auto* e = r.get(); e && nameOf(*e) == *name) fn(*e);
    }

private:
    [[nodiscard]] std::vector<const std::string*> names() const;  // distinct live names, first-seen order
    [[nodiscard]] static const std::string& nameOf(const UIElement& e);
    std::vector<Ref<UIElement>> m_elements;  // registered elements, in registration order
};
