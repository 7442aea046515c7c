#include "platform/app/sdl_url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"

bool SdlUrlOpener::open(const std::string& url) {
    // Only web addresses: a file: or custom-scheme address from a text could start anything.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        m_log.info("url: refused, not a web address: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        m_log.info(std::string("url: could not open: ") + SDL_GetError());
        return false;
    }
    return true;
}
