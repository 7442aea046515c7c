/*
 * Keeps the texts in a vector for their order and a hash map from key to position for lookup, so
 * both must grow together.
 */
#include "localisation/language_table.h"

bool 语言表::添加(std::string key, std::string text) {
    if (m_index.count(key) > 0) return false;
    // The size before the append is the new entry's position.
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(std::move(key), std::move(text));
    return true;
}

const std::string* 语言表::find(std::string_view key) const {
    auto it = m_index.find(std::string(key));
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

const std::string& 语言表::operator[](std::string_view key) const {
    static const std::string kEmpty;
    const std::string* t = find(key);
    return t ? *t : kEmpty;
}
