// Being built.
#include "content/scene_parts.h"

void buildAtmosphereContent(场景上下文&) {}
