// Stand-in until the analytics clients land: records nothing.
#include "analytics/event_recorder.h"

void 事件记录管理器::记录通用事件(事件类型, const std::vector<双字符串>&) {}
