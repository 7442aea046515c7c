#include "platform/web/web_url_opener.h"

#include <emscripten.h>

#include "platform/core/log.h"

// clang-format off
EM_JS(int, towerhop_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});
// clang-format on

bool WebUrlOpener::open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        m_log.error("url: refused to open '" + url + "': only http and https addresses open");
        return false;
    }
    // A blocked pop-up is not an error of the game: the address is logged for the player.
    if (!towerhop_open_tab(url.c_str())) m_log.info("url: the browser did not open a tab for " + url);
    return true;
}
