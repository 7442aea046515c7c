/*
 * The C++ functions pass their strings to JavaScript bodies, which decode them, store a value
 * under window.towerhop and, for texts and events, call a handler on Module if one is set.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, towerhop_publish, (const char* name, double value), {
    window.towerhop = window.towerhop || {};
    window.towerhop[UTF8ToString(name)] = value;
});

// An unchanged text returns before the handler, so repeating a value does not notify the page
// again.
EM_JS(void, towerhop_publish_text, (const char* name, const char* value), {
    const t = window.towerhop = window.towerhop || {};
    const key = UTF8ToString(name), text = UTF8ToString(value);
    if (t[key] === text) return;
    t[key] = text;
    if (Module.onPageText) Module.onPageText(key, text);
});

// An empty detail is stored as 1, so the key still reads as true.
EM_JS(void, towerhop_page_event, (const char* name, const char* detail), {
    const t = window.towerhop = window.towerhop || {};
    const key = UTF8ToString(name), what = UTF8ToString(detail);
    t[key] = what || 1;
    if (Module.onPageEvent) Module.onPageEvent(key, what);
});
// clang-format on
}  // namespace

namespace web_page {
void publish(const char* name, double value) {
    towerhop_publish(name, value);
}

void publishText(const char* name, const std::string& value) {
    towerhop_publish_text(name, value.c_str());
}

void storageRefused() {
    towerhop_page_event("storageRefused", "");
}

void unsupported(const char* lacking) {
    towerhop_page_event("unsupported", lacking);
}
}  // namespace web_page
