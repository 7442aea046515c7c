// Being built.
#include "content/scene_parts.h"

void buildTowerContent(场景上下文&) {}
