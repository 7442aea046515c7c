// platform/store/sqlite/sqlite_store.h
// The shipped settings store: one SQLite file in the player's data folder, in WAL mode, one
// transaction a write, every value bound as a parameter. A file that cannot be opened or is
// damaged is moved aside (kept, never deleted), one clear line says so, and the store starts empty.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/settings_store.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public SettingsStore {
public:
    // Opens (or creates) path; on damage moves the file aside and starts afresh.
    SqliteStore(std::filesystem::path path, Log& log);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] int32_t getInt(std::string_view key) const override;
    [[nodiscard]] std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool hasInt(std::string_view key) const override;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    // The open database, for other tables kept in the same file (the analytics outbox).
    [[nodiscard]] sqlite3* database() const { return m_db; }
    // Where a damaged file was moved, if it was.
    [[nodiscard]] const std::filesystem::path& movedAside() const { return m_movedAside; }

    // The default data folder: $XDG_DATA_HOME/towerhop, else ~/.local/share/towerhop.
    [[nodiscard]] static std::filesystem::path defaultDataDir();

private:
    bool open();
    void moveAside(const std::string& why);
    sqlite3_stmt* prepare(const char* sql) const;

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    Log& m_log;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_getInt = nullptr;
    sqlite3_stmt* m_getString = nullptr;
    sqlite3_stmt* m_setInt = nullptr;
    sqlite3_stmt* m_setString = nullptr;
};
