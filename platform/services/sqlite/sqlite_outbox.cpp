#include "platform/services/sqlite/sqlite_outbox.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, client TEXT NOT "
    "NULL, "
    "event TEXT NOT NULL, parameters TEXT NOT NULL, local_time TEXT NOT NULL);";

void bindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

std::map<std::string, std::string> parseParameters(const std::string& json) {
    std::map<std::string, std::string> out;
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return out;
    for (const auto& [k, v] : j.items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}
}  // namespace

SqliteOutbox::SqliteOutbox(sqlite3* db, Log& log) : m_db(db), m_log(log) {
    if (!m_db || sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO analytics_outbox(client, event, parameters, local_time) "
                           "VALUES(?1, ?2, ?3, ?4);",
                           -1, &m_insert, nullptr) != SQLITE_OK) {
        m_log.error(std::string("analytics: outbox table unavailable (") +
                    (m_db ? sqlite3_errmsg(m_db) : "no file") + "); events will not be kept");
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
    }
}

SqliteOutbox::~SqliteOutbox() {
    sqlite3_finalize(m_insert);
}

void SqliteOutbox::append(const AnalyticsRecord& r) {
    if (!m_insert) return;
    sqlite3_reset(m_insert);
    bindText(m_insert, 1, r.client);
    bindText(m_insert, 2, r.event);
    bindText(m_insert, 3, r.parametersJson());
    bindText(m_insert, 4, r.localTime);
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        m_log.error("analytics: event " + r.event + " not kept: " + sqlite3_errmsg(m_db));
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
}

std::vector<AnalyticsRecord> SqliteOutbox::records() const {
    std::vector<AnalyticsRecord> out;
    if (!m_insert) return out;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT client, event, parameters, local_time FROM analytics_outbox ORDER BY id;",
                           -1, &q, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(q) == SQLITE_ROW)
        out.push_back(
            {columnText(q, 0), columnText(q, 1), parseParameters(columnText(q, 2)), columnText(q, 3)});
    sqlite3_finalize(q);
    return out;
}
