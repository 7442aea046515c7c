/*
 * Stores analytics records in an SQLite table and trims it to the newest ones. append() queues a
 * record in memory and then writes the queue from the front, so refused records are retried ahead
 * of newer ones. Reading gives the table's rows first and the queue after them, which keeps send
 * order.
 */
#include "platform/services/sqlite/sqlite_outbox.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {
// AUTOINCREMENT never reuses an id, so id order is insertion order even after old rows are
// deleted.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, client TEXT NOT "
    "NULL, event TEXT NOT NULL, parameters TEXT NOT NULL, local_time TEXT NOT NULL);";
constexpr size_t kWaitingCapacity = 1000;  // refused sends kept in memory at most

// SQLITE_TRANSIENT makes SQLite copy the text, which is needed because insert() passes a temporary
// JSON string.
void bindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// Parsing without exceptions turns malformed text into a value that is not an object, so a damaged
// row yields empty parameters instead of stopping the read.
std::map<std::string, std::string> parseParameters(const std::string& json) {
    std::map<std::string, std::string> out;
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return out;
    for (const auto& [k, v] : j.items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
    return s;
}
}  // namespace

SqliteOutbox::SqliteOutbox(sqlite3* db, Log& log, int capacity) : m_db(db), m_log(log), m_capacity(capacity) {
    if (m_db && sqlite3_db_readonly(m_db, "main") == 1) return;  // reads only: nothing to report
    if (m_db && sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_insert = prepare(m_db,
                           "INSERT INTO analytics_outbox(client, event, parameters, local_time) "
                           "VALUES(?1, ?2, ?3, ?4);");
        m_trim = prepare(m_db, "DELETE FROM analytics_outbox WHERE id <= last_insert_rowid() - ?1;");
    }
    // Writing needs both statements. If either is absent both are released, and the null m_insert
    // makes append() do nothing.
    if (m_insert && m_trim) return;
    m_log.error(std::string("analytics: outbox table unavailable (") +
                (m_db ? sqlite3_errmsg(m_db) : "no file") + "); events will not be kept");
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_trim);
    m_insert = m_trim = nullptr;
}

SqliteOutbox::~SqliteOutbox() {
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_trim);
}

bool SqliteOutbox::insert(const AnalyticsRecord& r) {
    sqlite3_reset(m_insert);
    bindText(m_insert, 1, r.client);
    bindText(m_insert, 2, r.event);
    bindText(m_insert, 3, r.parametersJson());
    bindText(m_insert, 4, r.localTime);
    const bool ok = sqlite3_step(m_insert) == SQLITE_DONE;
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
    if (!ok) return false;
    // Must directly follow the insert, since the statement uses last_insert_rowid(). With a
    // capacity of 10 and a last id of 25, ids up to 15 go and 16 to 25 stay.
    sqlite3_bind_int(m_trim, 1, m_capacity);
    sqlite3_step(m_trim);  // a trim that fails now is done by a later send
    sqlite3_reset(m_trim);
    return true;
}

void SqliteOutbox::append(const AnalyticsRecord& r) {
    if (!m_insert) return;
    // If A was refused earlier and B arrives, A is tried first, and B is not tried while A still
    // fails. Beyond 1000 waiting records the oldest is dropped.
    m_waiting.push_back(r);
    if (m_waiting.size() > kWaitingCapacity) m_waiting.pop_front();
    while (!m_waiting.empty() && insert(m_waiting.front())) m_waiting.pop_front();
    if (m_waiting.empty()) {
        // Set back only when the queue is empty, so a run of failures is logged once and a later
        // one is logged again.
        m_said = false;
        return;
    }
    if (!m_said)
        m_log.error("analytics: event " + r.event + " not written yet (" + sqlite3_errmsg(m_db) +
                    "); events wait in memory and go with the next send");
    m_said = true;
}

void SqliteOutbox::forEachRecord(const std::function<void(const AnalyticsRecord&)>& each) const {
    if (!m_db) return;
    sqlite3_stmt* q =
        prepare(m_db, "SELECT client, event, parameters, local_time FROM analytics_outbox ORDER BY id;");
    if (!q) return;  // no table yet: nothing was ever sent
    while (sqlite3_step(q) == SQLITE_ROW)
        each({columnText(q, 0), columnText(q, 1), parseParameters(columnText(q, 2)), columnText(q, 3)});
    sqlite3_finalize(q);
    for (const auto& r : m_waiting) each(r);
}

std::vector<AnalyticsRecord> SqliteOutbox::records() const {
    std::vector<AnalyticsRecord> out;
    forEachRecord([&](const AnalyticsRecord& r) { out.push_back(r); });
    return out;
}
