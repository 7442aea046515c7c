// platform/store/settings_batch.h
// The writes of one player action (a purchase, a gift claim), gathered so the store commits them
// together or not at all: a crash between them can never take the coins and leave the skin unowned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SettingsBatch {
public:
    struct Write {
        std::string key;                           // the stored key, compared exactly
        std::variant<int32_t, std::string> value;  // an integer or a string value
    };

    SettingsBatch& setInt(std::string_view key, int32_t value) {
        m_writes.push_back({std::string(key), value});
        return *this;
    }
    SettingsBatch& setString(std::string_view key, std::string_view value) {
        m_writes.push_back({std::string(key), std::string(value)});
        return *this;
    }
    // In the order they were added; a later write of a key wins.
    [[nodiscard]] const std::vector<Write>& writes() const { return m_writes; }
    [[nodiscard]] bool empty() const { return m_writes.empty(); }

private:
    std::vector<Write> m_writes;  // the action's writes, in order
};
