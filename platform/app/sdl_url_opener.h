// platform/app/sdl_url_opener.h
// In the window, web addresses open in the player's browser through SDL_OpenURL: no shell, and only
// http and https addresses are passed on.
#pragma once

#include "platform/services/url_opener.h"

class Log;

class SdlUrlOpener final : public UrlOpener {
public:
    explicit SdlUrlOpener(Log& log) : m_log(log) {}
    bool open(const std::string& url) override;

private:
    Log& m_log;
};
