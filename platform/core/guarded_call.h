// platform/core/guarded_call.h
// The one error policy of every entry point into game code: per-frame hooks, routines, scene
// listeners, button clicks and toggle changes. A fault inside one costs one logged line that names
// the object and the entry point, and the frame goes on with the next entry point.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

class Log;

// Logs "<entry> of '<object>' failed: <reason>" as an error.
void reportFailure(Log& log, std::string_view object, std::string_view entry, std::string_view reason);

// Runs f; an exception escaping it is logged against the object and the entry point and goes no
// further. The name is read only on failure, so pass the object's own name (it may be renamed or
// destroyed by f). Returns false when f failed.
template <class F>
bool guardedCall(Log& log, const std::string& object, std::string_view entry, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        reportFailure(log, object, entry, e.what());
    } catch (...) {
        reportFailure(log, object, entry, "an unknown error");
    }
    return false;
}
