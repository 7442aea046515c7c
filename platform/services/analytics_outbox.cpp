/*
 * Turns a record's parameters into JSON text and stamps the local time in the form that records
 * carry. The time comes straight from the system clock, so a clock installed as a World service
 * does not affect it.
 */
#include "platform/services/analytics_outbox.h"

#include <cstdio>

#include "platform/services/local_clock.h"

namespace {
// A JSON string literal: quotes, backslashes and control characters escaped; UTF-8 kept as it is.
void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) {
        // With a signed char, UTF-8 bytes from 0x80 up would be negative and pass the control
        // character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}
}  // namespace

std::string AnalyticsRecord::parametersJson() const {
    std::string out = "{";
    for (const auto& [k, v] : parameters) {
        // More than the opening brace means a pair is already written, so the commas fall only
        // between pairs: {"a":"1","b":"2"}.
        if (out.size() > 1) out += ',';
        appendJsonString(out, k);
        out += ':';
        appendJsonString(out, v);
    }
    return out + "}";
}

std::string AnalyticsOutbox::localTimeNow() {
    return formatLocalDateTime(SystemLocalClock{}.now());
}
