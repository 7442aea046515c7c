// Being built.
#include "content/scene_parts.h"

void buildShopContent(场景上下文&) {}
