// Being built.
#include "content/scene_parts.h"

void buildRunContent(场景上下文&) {}
