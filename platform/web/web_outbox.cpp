/*
 * Keeps analytics records as tab-separated lines in memory, with a copy in one storage item. The
 * constructor loads the lines an earlier visit stored, append() adds one and rewrites the whole
 * item, and records() splits the lines again on demand.
 */
#include "platform/web/web_outbox.h"

#include <sstream>

#include "platform/web/browser_storage.h"

namespace {
// Tabs and line feeds cannot appear in a field; they become spaces.
std::string field(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n') c = ' ';
    return s;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}
}  // namespace

WebOutbox::WebOutbox(std::string itemName, size_t keep) : m_item(std::move(itemName)), m_keep(keep) {
    std::istringstream in(browser_storage::read(m_item).value_or(""));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) m_lines.push_back(line);
}

void WebOutbox::append(const AnalyticsRecord& r) {
    m_lines.push_back(field(r.client) + "\t" + field(r.event) + "\t" + field(r.localTime) + "\t" +
                      field(r.parametersJson()));
    // Drops the oldest from the front: with m_keep 3 and four lines, end - 3 leaves one to erase.
    // A longer stored list is cut here too, at the first append.
    if (m_lines.size() > m_keep) m_lines.erase(m_lines.begin(), m_lines.end() - long(m_keep));
    std::string text;
    for (const auto& l : m_lines) text += l + "\n";
    browser_storage::write(m_item, text);
}

std::vector<AnalyticsRecord> WebOutbox::records() const {
    std::vector<AnalyticsRecord> out;
    for (const auto& l : m_lines) {
        const auto parts = split(l);
        // Client, event and time are all needed; a line with fewer parts is skipped before
        // parts[2] is read.
        if (parts.size() < 3) continue;
        AnalyticsRecord r;
        r.client = parts[0];
        r.event = parts[1];
        r.localTime = parts[2];
        out.push_back(std::move(r));  // the parameters stay in the stored JSON, for delivery
    }
    return out;
}
