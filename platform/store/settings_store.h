// platform/store/settings_store.h
// Stored settings: 32-bit integers and strings by key. An absent key reads 0 or the empty string;
// a write replaces the value and is seen by the next read. Integers and strings live apart, so a
// key read as the other kind reads as absent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual int32_t getInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    [[nodiscard]] virtual bool hasInt(std::string_view key) const = 0;
};
