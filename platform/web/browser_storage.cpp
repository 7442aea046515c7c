/*
 * Bridges C++ strings to window.localStorage through small JavaScript functions that turn each
 * exception into a 0, so callers see an empty optional or false.
 */
#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, towerhop_storage_read, (const char* name), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(name));
        // A missing name gives a null pointer, while a stored empty text gives a buffer holding
        // just the terminator, so the two stay apart.
        if (v === null) return 0;
        // The byte length leaves out the terminator: "é" counts 2 and needs 3.
        const n = lengthBytesUTF8(v) + 1;
        const p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, towerhop_storage_write, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// Whether the page may keep anything at all: site data blocked throws on any use of the storage.
EM_JS(int, towerhop_storage_usable, (), {
    try {
        const s = window.localStorage, probe = 'towerhop.probe';
        s.setItem(probe, '1');
        s.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace browser_storage {
std::optional<std::string> read(const std::string& name) {
    char* p = towerhop_storage_read(name.c_str());
    if (!p) return std::nullopt;
    std::string v(p);
    // The buffer came from _malloc on the JavaScript side and is owned here once copied.
    std::free(p);
    return v;
}

bool usable() {
    return towerhop_storage_usable() != 0;
}

bool write(const std::string& name, const std::string& value) {
    return towerhop_storage_write(name.c_str(), value.c_str()) != 0;
}
}  // namespace browser_storage
