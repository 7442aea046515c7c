// platform/store/sqlite/sqlite_store.h
// The shipped settings store: one SQLite file in the player's data folder, in WAL mode, every value
// bound as a parameter. All values are read once at opening and served from memory, so a read
// never fails in the middle of play; every write (or batch) commits as one transaction.
//
// What happens to the file is decided by what SQLite reports, never by a guess:
// - damaged (corrupt, not a database, failing its integrity check): its readable rows are salvaged,
//   it is moved aside under a name of its own, and a fresh file starts with the salvaged rows;
// - locked, read-only, on a full disk, or failing with another I/O error: the file stays as it is,
//   what can be read is read (read-only if need be) and one line says why this launch's progress
//   will not be saved. Nothing is ever written over such a file;
// - a write that meets a lock waits a few milliseconds at most, then stays in memory and is tried
//   again, so a frame never stalls; one line says so.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"
#include "platform/store/sqlite/stored_rows.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

struct SqliteStoreConfig {
    bool readOnly = false;   // only read: never create, write or move the file (`--events`)
    std::string vfs;         // the SQLite file layer by name; empty for the system's own
    int openWaitMs = 200;    // how long start-up waits for another process's lock, per attempt
    int writeWaitMs = 3;     // how long a write waits for a lock before it is kept in memory
    int retryAfterMs = 250;  // how soon kept writes are tried again
    int closeWaitMs = 500;   // how long closing waits to write what is still kept
    // Hold the lock beside the file, so that one launch at a time keeps progress in it; a launch that
    // finds it held reads the file and keeps nothing.
    bool ownFolder = false;
    // Called after each step of a salvage with the step's name: where a test kills the launch.
    std::function<void(std::string_view step)> afterSalvageStep;
};

class SqliteStore final : public SettingsStore {
public:
    enum class State {
        Saving,      // the file is read and takes writes
        NotSaving,   // what could be read is served; this launch's writes stay in memory
        Unreadable,  // the file is there but could not be read; writes stay in memory
    };

    SqliteStore(std::filesystem::path path, Log& log, SqliteStoreConfig config = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] int32_t getInt(std::string_view key) const override;
    [[nodiscard]] std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool hasInt(std::string_view key) const override;
    void commit(const SettingsBatch& batch) override;
    void beginBatch() override { ++m_batchDepth; }
    void endBatch() override;
    [[nodiscard]] bool progressReadable() const override {
        return m_state != State::Unreadable && !m_progressLost;
    }
    [[nodiscard]] bool savesProgress() const override { return m_state == State::Saving && !m_keeping; }

    [[nodiscard]] State state() const { return m_state; }
    // Values written but not yet in the file (a lock or a full disk stopped them).
    [[nodiscard]] size_t keptWrites() const { return m_kept.size(); }
    // Tries to write the kept values now; true when nothing is kept any more.
    bool retryKeptWrites();

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    // The open database, for other tables kept in the same file (the analytics outbox); read-only
    // when the store is not saving, null when no connection could be opened.
    [[nodiscard]] sqlite3* database() const { return m_db; }
    // Where a damaged file was moved, if it was.
    [[nodiscard]] const std::filesystem::path& movedAside() const { return m_movedAside; }

    // The default data folder of the named game: $XDG_DATA_HOME/<folder>, else
    // ~/.local/share/<folder>; empty when neither is an absolute path.
    [[nodiscard]] static std::filesystem::path defaultDataDir(std::string_view folder);

private:
    struct Attempt {
        sqlite3* db = nullptr;  // the open connection when the attempt worked
        int rc = 0;             // SQLITE_OK, or the failure when it did not work
        std::string cause;      // the failure in words
        bool damaged = false;   // SQLite found the file damaged
        StoredRows rows;        // what was read
        [[nodiscard]] bool ok() const { return db != nullptr; }
    };
    void open();
    Attempt openWritable();
    Attempt openForReading(bool untouched);
    Attempt openUntouched();
    Attempt openWith(const std::string& name, int flags);
    StoredRows salvage();
    StoredRows salvageThrough(const std::string& uri);
    void readDamagedInPlace(const std::string& damage, const std::string& notWritable);
    // readable: SQLite may open the damaged file to salvage it (not so for an empty file with a log)
    void recoverDamaged(const std::string& cause, bool readable = true);
    [[nodiscard]] std::string signOfAnEarlierLaunch() const;
    bool writeRescuedFile(const std::filesystem::path& fresh, const StoredRows& rows, bool carryTables,
                          size_t& carried, std::string& error);
    void reached(std::string_view step);
    void keepAsItIs(const std::string& cause, bool existed, bool untouched);
    void readOnlyLaunch(bool existed);
    void serve(const StoredRows& rows);
    bool flushKept(bool closing);
    void closeDatabase();
    bool takeOwnership();
    void clearStaleSideFiles();

    std::filesystem::path m_path;         // the settings file
    std::filesystem::path m_movedAside;   // where a damaged file went, if it did
    std::filesystem::path m_privateCopy;  // folder of the copy being read, if any
    Log& m_log;                           // where every fault is said, in one line
    SqliteStoreConfig m_config;           // waits, file layer, read-only
    State m_state = State::NotSaving;     // what this launch does with the file
    sqlite3* m_db = nullptr;              // the open connection, if any
    int m_lockFd = -1;                    // the held lock beside the file, if any
    bool m_progressLost = false;          // the file held progress that could not be read: no first launch
    std::map<std::string, int32_t, std::less<>> m_ints;         // every integer value, as read
    std::map<std::string, std::string, std::less<>> m_strings;  // every string value, as read
    StoredRows m_kept;                                          // written values the file has not taken yet
    int m_batchDepth = 0;                             // open SettingsBatchScopes; writes wait for the last
    bool m_keeping = false;                           // the file refused a write and has not since taken one
    std::chrono::steady_clock::time_point m_nextTry;  // when kept writes are tried again
};
