#include "platform/store/StoreConnection.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/engine/AsideName.h"
#include "platform/engine/Log.h"
#include "platform/store/PageSalvage.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

// Marks the file as ours ("CcKv"), so another program's database is never taken for
// a settings store. Keep in step with the literal in CreateSchemaSql.
constexpr int64_t kApplicationId = 0x43634B76;
constexpr int64_t kLayoutVersion = 1;

// `value` has no declared type on purpose: any declared type would give the column an
// affinity, and SQLite would then turn the string "123" into a number. SQLite keeps
// this text as it stands, which tells our table from another program's.
constexpr const char* kKvTable =
    "CREATE TABLE kv ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),"
    "  value NOT NULL"
    ") WITHOUT ROWID";

const std::string& CreateSchemaSql() {
    static const std::string sql = std::string("BEGIN IMMEDIATE;") + kKvTable +
                                   ";"
                                   "PRAGMA application_id = 1130580854;"
                                   "PRAGMA user_version = 1;"
                                   "COMMIT;";
    return sql;
}

// SQLite reads a file shorter than its smallest page as an empty database and would
// write a fresh store over it: such a file is damage, kept aside like any other.
constexpr std::uintmax_t kSmallestStore = 512;

// Files SQLite keeps beside a database; a damaged file's companions go aside with it
// so that a stale journal is never played back into the fresh store.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

constexpr int kBusyTimeoutMs = 2000;

enum class Problem { None, Damaged, Unusable };

struct Attempt {
    sqlite::Db db;
    Problem problem = Problem::None;
    std::string what;
};

std::string MessageOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

Attempt Failed(Attempt a, int rc, std::string what = {}) {
    a.problem = sqlite::IsDamage(rc) ? Problem::Damaged : Problem::Unusable;
    a.what = what.empty() ? MessageOf(a.db.get(), rc) : std::move(what);
    return a;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& value) {
    sqlite::Statement s(db, sql);
    if (!s.Prepared()) return s.PrepareResult();
    int rc = s.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    value = s.ColumnInt64(0);
    return SQLITE_OK;
}

// Rollback journal, deleted at each commit, with every sync SQLite offers: see
// KeyValueStore.h for why.
int ConfigureDurability(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int rc = sqlite::Exec(db, "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = sqlite::Exec(db, "PRAGMA synchronous = EXTRA");
    return rc;
}

// PRAGMA quick_check: "ok" alone, or lines naming each problem under a heading that
// names the database.
int QuickCheck(sqlite3* db, std::string& problem) {
    sqlite::Statement s(db, "PRAGMA quick_check");
    if (!s.Prepared()) return s.PrepareResult();
    std::vector<std::string> found;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        const std::string text = s.ColumnText(0);
        for (size_t at = 0; at < text.size();) {
            size_t end = std::min(text.find('\n', at), text.size());
            std::string line = text.substr(at, end - at);
            if (!line.empty() && !line.starts_with("***")) found.push_back(std::move(line));
            at = end + 1;
        }
    }
    if (rc != SQLITE_DONE) return rc;
    if (found.size() == 1 && found[0] == "ok") return SQLITE_OK;
    problem = "integrity check failed: " + (found.empty() ? std::string("no result") : found[0]);
    if (found.size() > 1) problem += " (and " + std::to_string(found.size() - 1) + " more)";
    return SQLITE_CORRUPT;
}

int CreateSchema(sqlite3* db) {
    int rc = sqlite::Exec(db, CreateSchemaSql().c_str());
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
    return rc;
}

// An empty file becomes a store; one of ours must have our id and layout; anything
// else is somebody else's data or a layout we cannot read.
Attempt CheckLayout(Attempt a, bool readOnly) {
    sqlite3* db = a.db.get();
    int64_t appId = 0, version = 0, objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return Failed(std::move(a), rc);
    if (appId == 0 && version == 0 && objects == 0) {
        if (readOnly) return Failed(std::move(a), SQLITE_READONLY, "empty and read-only");
        rc = CreateSchema(db);
        return rc == SQLITE_OK ? std::move(a) : Failed(std::move(a), rc);
    }
    if (appId != kApplicationId) {
        return Failed(std::move(a), SQLITE_FORMAT,
                      "not a settings store (application id " + std::to_string(appId) + ")");
    }
    if (version != kLayoutVersion) {
        return Failed(std::move(a), SQLITE_FORMAT, "unknown store layout version " + std::to_string(version));
    }
    return a;
}

Attempt TryOpenFile(const std::string& path, bool& readOnly) {
    Attempt a;
    std::error_code ec;
    if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > 0 && size < kSmallestStore) {
        a.problem = Problem::Damaged;
        a.what = "too short to be a settings store (" + std::to_string(size) + " bytes)";
        return a;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) return Failed(std::move(a), rc);
    rc = ConfigureDurability(raw);
    std::string problem;
    if (rc == SQLITE_OK) rc = QuickCheck(raw, problem);
    if (rc != SQLITE_OK) return Failed(std::move(a), rc, problem);
    // A writable file in a read-only folder fails at the first commit, when the
    // journal cannot be created: count it as read-only now.
    fs::path dir = fs::path(path).parent_path();
    readOnly = sqlite3_db_readonly(raw, "main") == 1 || access(dir.empty() ? "." : dir.c_str(), W_OK) != 0;
    return CheckLayout(std::move(a), readOnly);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file (and its companions) to <path>.broken-<time>, never over an
// earlier one. Returns the new name, or nothing with `error` set.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string target = AsideName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (!Exists(from)) continue;
        if (std::rename(from.c_str(), (target + companion).c_str()) != 0) std::remove(from.c_str());
    }
    return target;
}

sqlite::Db OpenMemoryDb() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite::Db db(raw);
    if (db) sqlite3_extended_result_codes(raw, 1);
    return db;
}

// The file's content in memory, for a store we may read but not write.
sqlite::Db CopyIntoMemory(sqlite3* file) {
    sqlite::Db mem = OpenMemoryDb();
    if (!mem) return mem;
    sqlite3_backup* backup = sqlite3_backup_init(mem.get(), "main", file, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) mem.reset();
    return mem;
}

StoredRow RowAt(const sqlite::Statement& s, int kindCol) {
    StoredRow row{s.ColumnInt64(kindCol), s.ColumnType(kindCol + 1), 0, {}};
    if (row.valueType == SQLITE_TEXT) row.text = s.ColumnText(kindCol + 1);
    else row.number = s.ColumnInt64(kindCol + 1);
    return row;
}

// A row the store itself could have written: a known kind with a value of its type.
bool IsWellFormed(const StoredRow& row) {
    if (row.kind == StoreConnection::kStringKind) return row.valueType == SQLITE_TEXT;
    const bool numeric = row.kind == StoreConnection::kIntKind || row.kind == StoreConnection::kFloatKind;
    return numeric && row.valueType == SQLITE_INTEGER;
}

// Reads rows in the order of `sql` until the end or the first page that does not
// read; true when it got to the end.
bool ScanUntilDamage(sqlite3* db, const char* sql, std::map<std::string, StoredRow>& into) {
    sqlite::Statement s(db, sql);
    if (!s.Prepared()) return false;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        if (s.ColumnType(0) != SQLITE_TEXT) continue;
        StoredRow row = RowAt(s, 1);
        if (IsWellFormed(row)) into.emplace(s.ColumnText(0), std::move(row));
    }
    return rc == SQLITE_DONE;
}

// Whether the open file is one of ours: our id and layout, or one bit off in either
// (a flipped bit, not another program) with our table as we create it.
bool IsOurs(sqlite3* db) {
    int64_t appId = 0, version = 0;
    if (QueryInt(db, "PRAGMA application_id", appId) != SQLITE_OK) return false;
    if (QueryInt(db, "PRAGMA user_version", version) != SQLITE_OK) return false;
    if (appId == kApplicationId && version == kLayoutVersion) return true;
    if (!PageSalvage::WithinOneBit(uint32_t(appId), uint32_t(kApplicationId)) ||
        !PageSalvage::WithinOneBit(uint32_t(version), uint32_t(kLayoutVersion))) {
        return false;
    }
    sqlite::Statement s(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    return s.Prepared() && s.Step() == SQLITE_ROW && s.ColumnText(0) == kKvTable;
}

// Every row of a damaged store that can still be read. SQLite first: the table is a
// b-tree in key order, so a scan from the front stops at the first damaged page and
// one from the back at the last, and together they read all but the damaged pages.
// When SQLite cannot read the whole table, the pages themselves then give the rows it
// cannot reach (a spoilt first page, a file cut short, a damaged inner page);
// SQLite's reading of a row wins. Nothing from another program's database, or from
// a layout we do not know.
StoredRows ReadableRows(const std::string& path) {
    std::map<std::string, StoredRow> found;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite::Db db(raw);
    if (db) {
        sqlite3_extended_result_codes(raw, 1);
        // A scan that reads the whole table has every row: the pages could only add
        // stale copies to it.
        if (IsOurs(raw)) {
            if (ScanUntilDamage(raw, "SELECT key, kind, value FROM kv ORDER BY key", found)) {
                return StoredRows(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
            }
            ScanUntilDamage(raw, "SELECT key, kind, value FROM kv ORDER BY key DESC", found);
        }
    }
    db.reset();
    for (auto& [key, row] : PageSalvage::RowsOfFile(path, uint32_t(kApplicationId), uint32_t(kLayoutVersion))) {
        if (IsWellFormed(row)) found.emplace(key, std::move(row));
    }
    return StoredRows(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

void LogFallback(const std::string& path, const std::string& what) {
    Log::Error("settings store " + path + ": " + what + "; using an in-memory store, changes will not be kept");
}

} // namespace

StoreConnection::StoreConnection(std::string path, sqlite::Db db, bool onDisk)
    : path_(std::move(path)), onDisk_(onDisk), db_(std::move(db)) {}

StoreConnection StoreConnection::Open(const std::string& path) {
    bool readOnly = false;
    Attempt a = TryOpenFile(path, readOnly);
    if (a.problem == Problem::Unusable) {
        LogFallback(path, "cannot open (" + a.what + ")");
        return InMemory(path);
    }
    if (a.problem == Problem::Damaged) {
        a.db.reset();
        return ReplaceDamaged(StoreConnection(path, nullptr, true), a.what);
    }
    if (readOnly) {
        Log::Error("settings store " + path + ": read-only; using an in-memory copy, changes will not be kept");
        return InMemory(path, CopyIntoMemory(a.db.get()));
    }
    StoreConnection c(path, std::move(a.db), true);
    if (int rc = c.Prepare(); rc != SQLITE_OK) {
        std::string what = "unexpected layout (" + c.LastError() + ")";
        if (rc == SQLITE_ERROR || sqlite::IsDamage(rc)) return ReplaceDamaged(std::move(c), what);
        LogFallback(path, "cannot open (" + c.LastError() + ")");
        return InMemory(path);
    }
    Log::Info("settings store " + path + " opened");
    return c;
}

StoreConnection StoreConnection::ReplaceDamaged(StoreConnection damaged, const std::string& what) {
    const std::string path = damaged.path_;
    damaged = StoreConnection(path, nullptr, false);  // closed before the rename
    // Damage is often one page: the settings on the others go on into the new store.
    const StoredRows readable = ReadableRows(path);
    std::string error;
    std::optional<std::string> aside = MoveAside(path, error);
    if (!aside) {
        LogFallback(path, what + "; could not move it aside (" + error + ")");
        StoreConnection m = InMemory(path);
        m.CopyIn(readable);
        return m;
    }
    bool readOnly = false;
    Attempt fresh = TryOpenFile(path, readOnly);
    StoreConnection c(path, std::move(fresh.db), true);
    if (fresh.problem != Problem::None || readOnly || c.Prepare() != SQLITE_OK) {
        Log::Error("settings store " + path + ": " + what + "; moved aside to " + *aside);
        LogFallback(path, "cannot create a fresh store (" + (fresh.what.empty() ? c.LastError() : fresh.what) + ")");
        StoreConnection m = InMemory(path);
        m.CopyIn(readable);
        return m;
    }
    const size_t kept = c.CopyIn(readable);
    Log::Error("settings store " + path + ": " + what + "; moved aside to " + *aside +
               (kept == 0 ? std::string(", starting with defaults")
                          : ", " + std::to_string(kept) + " readable setting" + (kept == 1 ? "" : "s") +
                                " copied from it into the fresh store"));
    return c;
}

size_t StoreConnection::CopyIn(const StoredRows& rows) {
    if (rows.empty() || !db_) return 0;
    // One transaction: one sync for all of them, and all or none.
    int rc = sqlite::Exec(db_.get(), "BEGIN IMMEDIATE");
    for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const auto& [key, row] = rows[i];
        rc = row.kind == kStringKind ? PutText(key, row.text) : PutNumber(key, row.kind, row.number);
    }
    if (rc == SQLITE_OK) rc = sqlite::Exec(db_.get(), "COMMIT");
    if (rc == SQLITE_OK) return rows.size();
    Finish(rc);
    if (!sqlite3_get_autocommit(db_.get())) sqlite::Exec(db_.get(), "ROLLBACK");
    Log::Error("settings store " + path_ + ": the readable settings could not be copied (" + lastError_ + ")");
    return 0;
}

StoreConnection StoreConnection::InMemory(const std::string& path, sqlite::Db copied) {
    const bool isCopy = copied != nullptr;
    sqlite::Db db = isCopy ? std::move(copied) : OpenMemoryDb();
    if (db && !isCopy && CreateSchema(db.get()) != SQLITE_OK) db.reset();
    StoreConnection c(path, std::move(db), false);
    // With no database at all every call fails and is logged; the game goes on.
    if (c.db_ && c.Prepare() != SQLITE_OK) Log::Error("settings store " + path + ": in-memory store failed: " + c.LastError());
    return c;
}

int StoreConnection::Prepare() {
    sqlite3* db = db_.get();
    find_ = sqlite::Statement(db, "SELECT kind, value FROM kv WHERE key = ?1");
    put_ = sqlite::Statement(db,
                             "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    delete_ = sqlite::Statement(db, "DELETE FROM kv WHERE key = ?1");
    deleteAll_ = sqlite::Statement(db, "DELETE FROM kv");
    rowsFrom_ = sqlite::Statement(db, "SELECT key, kind, value FROM kv WHERE key >= ?1 ORDER BY key");
    for (const sqlite::Statement* s : {&find_, &put_, &delete_, &deleteAll_, &rowsFrom_}) {
        if (!s->Prepared()) return Finish(s->PrepareResult());
    }
    return SQLITE_OK;
}

int StoreConnection::Finish(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return SQLITE_OK;
    lastError_ = db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("no database");
    return rc;
}

int StoreConnection::Find(std::string_view key, std::optional<StoredRow>& row) {
    row.reset();
    sqlite::ResetOnExit reset(find_);
    find_.Bind(1, key);
    int rc = find_.Step();
    if (rc == SQLITE_ROW) row = RowAt(find_, 0);
    return Finish(rc);
}

int StoreConnection::RunWrite(sqlite::Statement& s) {
    // Outside ReplaceTexts each statement is its own transaction: committed, journal
    // deleted and synced before Step returns.
    sqlite::ResetOnExit reset(s);
    return Finish(s.Step());
}

int StoreConnection::PutNumber(std::string_view key, int64_t kind, int64_t number) {
    put_.Bind(1, key);
    put_.Bind(2, kind);
    put_.Bind(3, number);
    return RunWrite(put_);
}

int StoreConnection::PutText(std::string_view key, std::string_view text) {
    put_.Bind(1, key);
    put_.Bind(2, kStringKind);
    put_.Bind(3, text);
    return RunWrite(put_);
}

int StoreConnection::Delete(std::string_view key) {
    delete_.Bind(1, key);
    return RunWrite(delete_);
}

int StoreConnection::DeleteAll() { return RunWrite(deleteAll_); }

int StoreConnection::Keys(std::string_view prefix, std::vector<std::string>& keys) {
    keys.clear();
    sqlite::ResetOnExit reset(rowsFrom_);
    rowsFrom_.Bind(1, prefix);
    // Keys sort bytewise, so those starting with the prefix follow it in one run.
    int rc;
    while ((rc = rowsFrom_.Step()) == SQLITE_ROW) {
        std::string key = rowsFrom_.ColumnText(0);
        if (!std::string_view(key).starts_with(prefix)) break;
        keys.push_back(std::move(key));
    }
    return Finish(rc);
}

int StoreConnection::Rows(std::string_view prefix, std::vector<std::pair<std::string, StoredRow>>& rows) {
    rows.clear();
    sqlite::ResetOnExit reset(rowsFrom_);
    rowsFrom_.Bind(1, prefix);
    int rc;
    while ((rc = rowsFrom_.Step()) == SQLITE_ROW) {
        std::string key = rowsFrom_.ColumnText(0);
        if (!std::string_view(key).starts_with(prefix)) break;
        rows.emplace_back(std::move(key), RowAt(rowsFrom_, 1));
    }
    return Finish(rc);
}

int StoreConnection::ReplaceTexts(std::string_view prefix,
                                  const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
    int rc = sqlite::Exec(db_.get(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return Finish(rc);
    rc = ReplaceInTransaction(prefix, texts);
    if (rc == SQLITE_OK) rc = sqlite::Exec(db_.get(), "COMMIT");
    if (rc != SQLITE_OK) {
        rc = Finish(rc);  // keep the first error's message, not the rollback's
        if (!sqlite3_get_autocommit(db_.get())) sqlite::Exec(db_.get(), "ROLLBACK");
    }
    return rc;
}

int StoreConnection::ReplaceInTransaction(std::string_view prefix,
                                          const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
    std::vector<std::string> old;
    int rc = Keys(prefix, old);
    for (size_t i = 0; rc == SQLITE_OK && i < old.size(); ++i) rc = Delete(old[i]);
    for (size_t i = 0; rc == SQLITE_OK && i < texts.size(); ++i) rc = PutText(texts[i].first, texts[i].second);
    return rc;
}

} // namespace pf
