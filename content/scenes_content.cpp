// Being built.
#include "content/scene_parts.h"
#include "platform/core/world.h"

void buildScenesContent(场景上下文&) {}

void buildLogoScene(World& w) { w.createObject("logotest"); }
