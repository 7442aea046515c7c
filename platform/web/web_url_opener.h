// platform/web/web_url_opener.h
// Opens a web address in a new browser tab, without giving that page a handle on the game's.
#pragma once

#include "platform/services/url_opener.h"

class Log;

class WebUrlOpener final : public UrlOpener {
public:
    explicit WebUrlOpener(Log& log) : m_log(log) {}
    bool open(const std::string& url) override;

private:
    Log& m_log;
};
