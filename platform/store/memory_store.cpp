#include "platform/store/memory_store.h"

int32_t MemoryStore::getInt(std::string_view key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string() : it->second;
}
