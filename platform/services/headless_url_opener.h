// platform/services/headless_url_opener.h
// The opener of a run without a window: it logs each address and opens nothing, and keeps the
// addresses so tests can read them.
#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

class Log;

class HeadlessUrlOpener final : public UrlOpener {
public:
    explicit HeadlessUrlOpener(Log& log) : m_log(log) {}
    bool open(const std::string& url) override;
    [[nodiscard]] const std::vector<std::string>& requested() const { return m_requested; }

private:
    Log& m_log;                            // where each request is written
    std::vector<std::string> m_requested;  // every address asked for, in order
};
