// Being built.
#include "content/scene_parts.h"

void buildUiContent(场景上下文&) {}
