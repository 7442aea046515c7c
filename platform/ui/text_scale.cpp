/*
 * Keeps one text factor per World as a service, and reading the factor does not create it.
 */
#include "platform/ui/text_scale.h"

#include <memory>

#include "platform/core/world.h"

TextScale& TextScale::of(World& w) {
    if (auto* s = w.service<TextScale>()) return *s;
    return w.setService(std::make_unique<TextScale>());
}

float TextScale::factorOf(const World& w) {
    const auto* s = w.service<TextScale>();
    return s ? s->factor : 1.0f;
}
