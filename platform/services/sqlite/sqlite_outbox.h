// platform/services/sqlite/sqlite_outbox.h
// The shipped outbox: a table of the game's settings file, one row per send (client, event name,
// parameters as JSON, local time), written at once with bound parameters, so the events of a run
// survive a crash or an offline week. It keeps the newest rows only, so an undelivered outbox never
// grows without bound. A send the file refuses (a lock, a full disk) waits in memory and is tried
// with the next one; one line says so.
#pragma once

#include <deque>
#include <vector>

#include "platform/services/analytics_outbox.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

class SqliteOutbox final : public AnalyticsOutbox {
public:
    static constexpr int kDefaultCapacity = 10000;  // rows kept, the newest

    // Uses the open database of the settings store (it must outlive the outbox); creates the table
    // unless the database is read-only, in which case the outbox only reads.
    SqliteOutbox(sqlite3* db, Log& log, int capacity = kDefaultCapacity);
    ~SqliteOutbox() override;
    SqliteOutbox(const SqliteOutbox&) = delete;
    SqliteOutbox& operator=(const SqliteOutbox&) = delete;

    void append(const AnalyticsRecord& record) override;
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override;
    void forEachRecord(const std::function<void(const AnalyticsRecord&)>& each) const override;

private:
    bool insert(const AnalyticsRecord& r);

    sqlite3* m_db = nullptr;                // the settings file's database, not owned
    Log& m_log;                             // where a failed write is reported
    int m_capacity;                         // rows kept in the table, the newest
    sqlite3_stmt* m_insert = nullptr;       // prepared insert, null when the outbox cannot write
    sqlite3_stmt* m_trim = nullptr;         // drops the rows older than the newest m_capacity
    std::deque<AnalyticsRecord> m_waiting;  // sends the file refused, oldest first, bounded
    bool m_said = false;                    // the refusal has been reported since the last success
};
