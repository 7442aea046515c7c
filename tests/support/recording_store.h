// tests/support/recording_store.h
// A settings store that remembers which keys landed together: every single write is one landing,
// a batch (or an open batch scope) is one landing of all its keys. A test reads which writes a
// crash could separate.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/store/memory_store.h"

class RecordingStore final : public SettingsStore {
public:
    [[nodiscard]] int32_t getInt(std::string_view key) const override { return m_values.getInt(key); }
    [[nodiscard]] std::string getString(std::string_view key) const override {
        return m_values.getString(key);
    }
    [[nodiscard]] bool hasInt(std::string_view key) const override { return m_values.hasInt(key); }
    void setInt(std::string_view key, int32_t value) override { commit(SettingsBatch().setInt(key, value)); }
    void setString(std::string_view key, std::string_view value) override {
        commit(SettingsBatch().setString(key, value));
    }
    void commit(const SettingsBatch& batch) override {
        m_values.commit(batch);
        for (const auto& w : batch.writes()) m_open.insert(w.key);
        if (m_depth == 0) land();
    }
    void beginBatch() override { ++m_depth; }
    void endBatch() override {
        if (--m_depth == 0) land();
    }

    std::vector<std::set<std::string>> landings;  // the keys of each landing, in order

private:
    void land() {
        if (!m_open.empty()) landings.push_back(m_open);
        m_open.clear();
    }
    MemoryStore m_values;          // what reads see
    std::set<std::string> m_open;  // keys written since the last landing
    int m_depth = 0;               // open batch scopes
};
