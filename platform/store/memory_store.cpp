/*
 * Looks settings up in two maps, one per kind, and applies a batch write by write in its order, so
 * a key set twice in it keeps the later value.
 */
#include "platform/store/memory_store.h"

#include <type_traits>

int32_t MemoryStore::getInt(std::string_view key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string() : it->second;
}

void MemoryStore::commit(const SettingsBatch& batch) {
    for (const auto& w : batch.writes()) {
        if (const auto* i = std::get_if<int32_t>(&w.value))
            m_ints[w.key] = *i;
        else
            m_strings[w.key] = std::get<std::string>(w.value);
    }
}
