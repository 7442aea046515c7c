// platform/store/memory_store.h
// The settings store for tests and throwaway runs: a pair of maps, gone with the process.
#pragma once

#include <map>

#include "platform/store/settings_store.h"

// Holds integers and strings in two separate maps, so one key can carry a value of each kind
// without either hiding the other. Writes go straight into the maps and are seen by the next read.
class MemoryStore final : public SettingsStore {
public:
    [[nodiscard]] int32_t getInt(std::string_view key) const override;
    [[nodiscard]] std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override { m_ints[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        m_strings[std::string(key)] = value;
    }
    [[nodiscard]] bool hasInt(std::string_view key) const override {
        return m_ints.count(std::string(key)) > 0;
    }
    void commit(const SettingsBatch& batch) override;
    // Counts stored values, not calls: setting one integer key twice counts once.
    [[nodiscard]] size_t writes() const { return m_ints.size() + m_strings.size(); }

private:
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, int32_t, std::less<>> m_ints;
    std::map<std::string, std::string, std::less<>> m_strings;
};
