// platform/services/url_opener.h
// Opens a web address in the device's browser. The window's implementation hands it to SDL_OpenURL;
// headless, the address is logged and not opened. Nothing here goes through a shell.
#pragma once

#include <string>

class World;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Asks the platform to open url; returns false when it was not opened.
    virtual bool open(const std::string& url) = 0;
};

// The World's opener: the one installed as a service, or a headless one installed on first use.
UrlOpener& urlOpenerOf(World& w);
