// platform/ui/ui_registry.h
// The registry of UI elements of one World: element names in the order they first registered,
// and for each name its elements in registration order.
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
    // Every live element, walking names in order and each name's elements in order.
    template <class F>
    void forEach(F&& fn) const {
        for (const auto& n : m_names)
            for (const auto& r : n.elements)
                if (auto* e = r.get()) fn(*e);
    }

private:
    struct Name {
        std::string name;
        std::vector<Ref<UIElement>> elements;
    };
    std::vector<Name> m_names;
};
