// platform/web/browser_storage.h
// The browser's own storage for this page's origin (window.localStorage): one text value per name,
// written whole and at once, kept across reloads. Without storage (private modes that refuse it)
// reads are empty and writes report false.
#pragma once

#include <optional>
#include <string>

namespace browser_storage {
[[nodiscard]] std::optional<std::string> read(const std::string& name);
// False when the browser refuses the page any storage (site data blocked, or nothing fits).
[[nodiscard]] bool usable();
bool write(const std::string& name, const std::string& value);
}  // namespace browser_storage
