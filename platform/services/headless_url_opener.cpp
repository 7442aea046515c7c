/*
 * Keeps and logs each requested address and reports it as not opened; urlOpenerOf() installs this
 * opener only when the World has none yet.
 */
#include "platform/services/headless_url_opener.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"

bool HeadlessUrlOpener::open(const std::string& url) {
    m_requested.push_back(url);
    m_log.info("url: not opened without a window: " + url);
    return false;
}

UrlOpener& urlOpenerOf(World& w) {
    if (auto* o = w.service<UrlOpener>()) return *o;
    return w.setService<UrlOpener>(std::make_unique<HeadlessUrlOpener>(w.log()));
}
