/*
 * Settings live in two maps, integers and strings, mirrored as text in one storage item. The
 * constructor fills the maps from that item, and the getters then read memory alone. Each write
 * changes a map first and then calls save, which encodes both maps whole. While a batch is open
 * save does nothing, so the outermost endBatch writes once for all of it.
 */
#include "platform/web/web_store.h"

#include <charconv>
#include <sstream>
#include <variant>

#include "platform/core/log.h"
#include "platform/web/browser_storage.h"
#include "platform/web/web_page.h"

namespace {
// Keys and strings may hold any byte: tabs, line feeds and backslashes are escaped.
std::string escape(std::string_view s) {
    // Escaped text holds no raw tab or line feed, the two characters decode splits on. Backslashes
    // are doubled too, or a stored backslash followed by t would come back as a tab.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to pair with and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char n = s[++i];
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    }
    return out;
}
}  // namespace

WebStore::WebStore(std::string itemName, Log& log) : m_item(std::move(itemName)), m_log(log) {
    if (auto text = browser_storage::read(m_item)) decode(*text, m_ints, m_strings);
    // Asked at construction, so a refusal is reported before any setting is written.
    if (!browser_storage::usable()) reportRefused();
}

int32_t WebStore::getInt(std::string_view key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

std::string WebStore::getString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string() : it->second;
}

bool WebStore::hasInt(std::string_view key) const {
    return m_ints.find(key) != m_ints.end();
}

void WebStore::setInt(std::string_view key, int32_t value) {
    m_ints[std::string(key)] = value;
    save();
}

void WebStore::setString(std::string_view key, std::string_view value) {
    m_strings[std::string(key)] = std::string(value);
    save();
}

void WebStore::commit(const SettingsBatch& batch) {
    for (const auto& w : batch.writes()) {
        if (const auto* i = std::get_if<int32_t>(&w.value))
            m_ints[w.key] = *i;
        else
            m_strings[w.key] = std::get<std::string>(w.value);
    }
    save();
}

void WebStore::endBatch() {
    // The first test keeps an unmatched endBatch from taking the depth below zero, which would
    // upset the next batch.
    if (m_batchDepth > 0 && --m_batchDepth == 0) save();
}

void WebStore::save() {
    if (m_batchDepth > 0) return;  // the batch's end saves every write of it at once
    if (!browser_storage::write(m_item, encode(m_ints, m_strings))) reportRefused();
}

// Once a visit: a line in the log, and the page's notice to the player.
void WebStore::reportRefused() {
    if (m_saveFailedReported) return;
    m_saveFailedReported = true;
    m_log.error("store: the browser refused to keep the settings; progress of this visit will not be saved");
    web_page::storageRefused();
}

std::string WebStore::encode(const std::map<std::string, int32_t, std::less<>>& ints,
                             const std::map<std::string, std::string, std::less<>>& strings) {
    std::string out;
    for (const auto& [k, v] : ints) out += "i\t" + escape(k) + "\t" + std::to_string(v) + "\n";
    for (const auto& [k, v] : strings) out += "s\t" + escape(k) + "\t" + escape(v) + "\n";
    return out;
}

void WebStore::decode(const std::string& text, std::map<std::string, int32_t, std::less<>>& ints,
                      std::map<std::string, std::string, std::less<>>& strings) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t a = line.find('\t');
        // For "i", tab, "hp", tab, "7", a is 1 and b is 4: the key is the 2 characters from 2, the
        // value starts at 5. Without a first tab b is npos as well, so one test skips both kinds
        // of broken line.
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::string kind = line.substr(0, a);
        const std::string key = unescape(std::string_view(line).substr(a + 1, b - a - 1));
        const std::string_view value = std::string_view(line).substr(b + 1);
        if (kind == "s") {
            strings[key] = unescape(value);
        } else if (kind == "i") {
            int32_t v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The whole value must be a number in range: 12x stops short of the end and
            // 99999999999 overflows, so both are dropped.
            if (ec == std::errc() && p == value.data() + value.size()) ints[key] = v;
        }
    }
}
