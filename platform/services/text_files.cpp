#include "platform/services/text_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/services/text_resource.h"

std::shared_ptr<TextResource> loadTextResource(const std::filesystem::path& path, Log& log) {
    auto r = std::make_shared<TextResource>();
    r->name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.error("text resource: cannot read " + r->name + ": " + std::strerror(errno));
        return r;
    }
    r->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

bool writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path.string() + " for writing: " + std::strerror(errno);
        return false;
    }
    for (const auto& l : lines) out << l << '\n';
    out.flush();
    if (!out) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
