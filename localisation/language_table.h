// localisation/language_table.h
// A language table: keys mapped to texts, compared exactly (byte for byte, case-sensitive), kept in
// the order they were added. A key is added once; a second add of the same key is refused. Entries
// are only ever added, never removed.
//
// Reading: table["本次得分"] gives the text, or the empty string when the key is absent, so a
// reader of a fixed key never fails; use find() or contains() where absence matters.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class 语言表 {
public:
    using Entry = std::pair<std::string, std::string>;

    // Adds key -> text; returns false (and changes nothing) when the key is already present.
    bool 添加(std::string key, std::string text);

    [[nodiscard]] const std::string* find(std::string_view key) const;  // null when absent
    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }
    [[nodiscard]] const std::string& operator[](std::string_view key) const;  // "" when absent
    [[nodiscard]] size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    // Entries in the order they were added.
    [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;                     // key and text, in add order
    std::unordered_map<std::string, size_t> m_index;  // key -> position in m_entries
};
