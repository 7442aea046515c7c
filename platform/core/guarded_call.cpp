/*
 * Joins entry point, object name and reason into one string, then logs it as a single error line.
 */
#include "platform/core/guarded_call.h"

#include "platform/core/log.h"

void reportFailure(Log& log, std::string_view object, std::string_view entry, std::string_view reason) {
    std::string line;
    line.reserve(entry.size() + object.size() + reason.size() + 16);
    line.append(entry).append(" of '").append(object).append("' failed: ").append(reason);
    log.error(line);
}
