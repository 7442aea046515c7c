// platform/services/sqlite/sqlite_outbox.h
// The shipped outbox: a table of the game's settings file, one row per send (client, event name,
// parameters as JSON, local time), written at once with bound parameters, so the events of a run
// survive a crash or an offline week. A write that fails logs one line and the game goes on.
#pragma once

#include <vector>

#include "platform/services/analytics_outbox.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

class SqliteOutbox final : public AnalyticsOutbox {
public:
    // Uses the open database of the settings store (it must outlive the outbox); creates the table.
    SqliteOutbox(sqlite3* db, Log& log);
    ~SqliteOutbox() override;
    SqliteOutbox(const SqliteOutbox&) = delete;
    SqliteOutbox& operator=(const SqliteOutbox&) = delete;

    void append(const AnalyticsRecord& record) override;
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override;

private:
    sqlite3* m_db = nullptr;           // the settings file's database, not owned
    Log& m_log;                        // where a failed write is reported
    sqlite3_stmt* m_insert = nullptr;  // prepared insert, null when the table could not be made
};
