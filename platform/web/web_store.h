// platform/web/web_store.h
// Stored settings in a browser: every key in one item of the page's storage, rewritten whole on
// each write, so that a write (or a batch of them) is either all there after a reload or not at
// all. A value that cannot be written (storage refused or full) stays in memory for this visit;
// one line says that progress will not be kept, and the page tells the player.
#pragma once

#include <map>
#include <string>

#include "platform/store/settings_store.h"

class Log;

class WebStore final : public SettingsStore {
public:
    WebStore(std::string itemName, Log& log);
    [[nodiscard]] int32_t getInt(std::string_view key) const override;
    [[nodiscard]] std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool hasInt(std::string_view key) const override;
    void commit(const SettingsBatch& batch) override;
    void beginBatch() override { ++m_batchDepth; }
    void endBatch() override;

    // The item's text for these values, and back; a line that does not parse is skipped.
    [[nodiscard]] static std::string encode(const std::map<std::string, int32_t, std::less<>>& ints,
                                            const std::map<std::string, std::string, std::less<>>& strings);
    static void decode(const std::string& text, std::map<std::string, int32_t, std::less<>>& ints,
                       std::map<std::string, std::string, std::less<>>& strings);

private:
    void save();
    void reportRefused();

    std::string m_item;  // the storage item holding every key
    Log& m_log;
    std::map<std::string, int32_t, std::less<>> m_ints;         // integer values by key
    std::map<std::string, std::string, std::less<>> m_strings;  // string values by key
    bool m_saveFailedReported = false;                          // the one line about it was written
    int m_batchDepth = 0;                                       // open batches; saving waits for 0
};
