// platform/services/text_resource.h
// A text resource: a named block of UTF-8 text read whole (the static language table ships as one).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Log;

struct TextResource {
    std::string name;  // where it came from, for messages
    std::string text;  // the whole content, byte for byte
};

// Reads a file whole into a resource. A file that cannot be read logs one line and gives an empty
// resource with that name, so its readers simply find nothing in it.
std::shared_ptr<TextResource> loadTextResource(const std::filesystem::path& path, Log& log);
