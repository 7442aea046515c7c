#include "platform/store/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings_int (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings_text (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

void bindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

fs::path SqliteStore::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "towerhop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/towerhop";
    return fs::current_path() / ".towerhop";
}

SqliteStore::SqliteStore(fs::path path, Log& log) : m_path(std::move(path)), m_log(log) {
    std::error_code ec;
    if (m_path.has_parent_path()) fs::create_directories(m_path.parent_path(), ec);
    if (!open()) {
        moveAside(m_db ? sqlite3_errmsg(m_db) : "cannot be opened");
        if (!open())
            m_log.error("settings: cannot create " + m_path.string() + "; progress will not be kept");
    }
}

SqliteStore::~SqliteStore() {
    for (auto* s : {m_getInt, m_getString, m_setInt, m_setString}) sqlite3_finalize(s);
    if (m_db) sqlite3_close(m_db);
}

sqlite3_stmt* SqliteStore::prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
    return s;
}

bool SqliteStore::open() {
    for (auto* s : {m_getInt, m_getString, m_setInt, m_setString}) sqlite3_finalize(s);
    m_getInt = m_getString = m_setInt = m_setString = nullptr;
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    // Reading the schema is what finds a damaged file: a non-database fails here.
    if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* check = prepare("PRAGMA quick_check;");
    if (!check) return false;
    const bool ok = sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;
    m_getInt = prepare("SELECT value FROM settings_int WHERE key = ?1;");
    m_getString = prepare("SELECT value FROM settings_text WHERE key = ?1;");
    m_setInt = prepare(
        "INSERT INTO settings_int(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value;");
    m_setString = prepare(
        "INSERT INTO settings_text(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value;");
    return m_getInt && m_getString && m_setInt && m_setString;
}

void SqliteStore::moveAside(const std::string& why) {
    for (auto* s : {m_getInt, m_getString, m_setInt, m_setString}) sqlite3_finalize(s);
    m_getInt = m_getString = m_setInt = m_setString = nullptr;
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = m_path;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(m_path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = m_path;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        std::error_code ignored;
        if (fs::exists(side, ignored)) fs::rename(side, sideAside, ignored);
    }
    if (ec) {
        m_log.error("settings: " + m_path.string() + " is unreadable (" + why +
                    ") and could not be moved aside: " + ec.message());
        return;
    }
    m_movedAside = aside;
    m_log.error("settings: " + m_path.string() + " was unreadable (" + why + "); kept it as " +
                aside.string() + " and started with empty settings");
}

int32_t SqliteStore::getInt(std::string_view key) const {
    if (!m_getInt) return 0;
    bindKey(m_getInt, key);
    int32_t v = 0;
    if (sqlite3_step(m_getInt) == SQLITE_ROW) v = int32_t(sqlite3_column_int64(m_getInt, 0));
    sqlite3_reset(m_getInt);
    return v;
}

bool SqliteStore::hasInt(std::string_view key) const {
    if (!m_getInt) return false;
    bindKey(m_getInt, key);
    const bool found = sqlite3_step(m_getInt) == SQLITE_ROW;
    sqlite3_reset(m_getInt);
    return found;
}

std::string SqliteStore::getString(std::string_view key) const {
    if (!m_getString) return {};
    bindKey(m_getString, key);
    std::string v;
    if (sqlite3_step(m_getString) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_getString, 0));
        v.assign(t ? t : "", size_t(sqlite3_column_bytes(m_getString, 0)));
    }
    sqlite3_reset(m_getString);
    return v;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
    if (!m_setInt) return;
    bindKey(m_setInt, key);
    sqlite3_bind_int64(m_setInt, 2, value);
    if (sqlite3_step(m_setInt) != SQLITE_DONE)
        m_log.error(std::string("settings: write failed: ") + sqlite3_errmsg(m_db));
    sqlite3_reset(m_setInt);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    if (!m_setString) return;
    bindKey(m_setString, key);
    sqlite3_bind_text(m_setString, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_setString) != SQLITE_DONE)
        m_log.error(std::string("settings: write failed: ") + sqlite3_errmsg(m_db));
    sqlite3_reset(m_setString);
}
