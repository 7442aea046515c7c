// Being built.
#include "content/scene_parts.h"

void buildRewardsContent(场景上下文&) {}
