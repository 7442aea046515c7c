// platform/store/settings_store.h
// Stored settings: 32-bit integers and strings by key. An absent key reads 0 or the empty string;
// a write replaces the value and is seen by the next read. Integers and strings live apart, so a
// key read as the other kind reads as absent. A player action that writes several keys commits them
// as one batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/settings_batch.h"

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual int32_t getInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    [[nodiscard]] virtual bool hasInt(std::string_view key) const = 0;
    // Every write of the batch lands, or none does.
    virtual void commit(const SettingsBatch& batch) = 0;
    // False when the stored progress exists but could not be read in this launch: its empty reads
    // are a failure, not a first launch, and must not be answered by seeding first-launch values.
    [[nodiscard]] virtual bool progressReadable() const { return true; }
    // False while this launch's progress is not reaching the stored file (it is read-only, locked,
    // on a full disk, owned by another launch): the game shows the player a notice.
    [[nodiscard]] virtual bool savesProgress() const { return true; }
    // Every write between beginBatch and the matching endBatch commits as one, for an action made of
    // several operations that each write (a gift claim pays coins and notes the claim time). Reads
    // in between see the new values. SettingsBatchScope pairs the two calls.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Holds a batch open for its lifetime: the writes of the enclosed operations commit together when
// it ends.
class SettingsBatchScope {
public:
    explicit SettingsBatchScope(SettingsStore& store) : m_store(store) { m_store.beginBatch(); }
    ~SettingsBatchScope() { m_store.endBatch(); }
    SettingsBatchScope(const SettingsBatchScope&) = delete;
    SettingsBatchScope& operator=(const SettingsBatchScope&) = delete;

private:
    SettingsStore& m_store;  // the store whose batch is open
};
