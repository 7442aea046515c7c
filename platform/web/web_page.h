// platform/web/web_page.h
// What the game tells the page around its canvas: figures under window.towerhop (frames drawn, the
// run's state, recent frame times) for the loading bar and for tests, and the few things the page
// shows itself, in the player's language, outside the canvas: a refused storage, a browser that
// cannot run the game, the language of the document.
#pragma once

#include <string>

namespace web_page {
// Sets window.towerhop[name] for the page to read.
void publish(const char* name, double value);
// Sets window.towerhop[name] to a text and lets the page act on it when it changed ("language").
void publishText(const char* name, const std::string& value);
// The browser refused to keep the settings: the page shows its notice once.
void storageRefused();
// The browser cannot run the game (what it lacks, such as "webgl2"): the page says so.
void unsupported(const char* lacking);
}  // namespace web_page
