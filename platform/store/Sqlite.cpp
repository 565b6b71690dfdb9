/*
 * Wraps SQLite statements and hands result codes back to the caller. A failed prepare is
 * remembered, and Bind and Step return its code, so an error surfaces at the first use. A
 * statement is bound, stepped, read by column, then Reset before reuse.
 */
#include "platform/store/Sqlite.h"

namespace pf::sqlite {

bool IsDamage(int rc) {
    // The low byte is the primary code: SQLITE_CORRUPT_VTAB, 267, reduces to 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Statement::Statement(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    prepareRc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt_.reset(raw);
    if (prepareRc_ == SQLITE_OK && !raw) prepareRc_ = SQLITE_MISUSE;  // empty SQL
}

int Statement::Bind(int index, std::string_view text) {
    if (!stmt_) return prepareRc_;
    // A null pointer would bind SQL NULL; an empty key or value is still text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC means no copy is made, so the caller's text must stay alive until the binding
    // is replaced or cleared.
    return sqlite3_bind_text64(stmt_.get(), index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::Bind(int index, int64_t value) {
    return stmt_ ? sqlite3_bind_int64(stmt_.get(), index, value) : prepareRc_;
}

int Statement::Step() { return stmt_ ? sqlite3_step(stmt_.get()) : prepareRc_; }

void Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_.get());
    // sqlite3_reset keeps bindings; clearing them drops pointers to the caller's text.
    sqlite3_clear_bindings(stmt_.get());
}

int Statement::ColumnType(int col) const { return sqlite3_column_type(stmt_.get(), col); }

int64_t Statement::ColumnInt64(int col) const { return sqlite3_column_int64(stmt_.get(), col); }

std::string Statement::ColumnText(int col) const {
    // Text first, then its length: the documented order that avoids a conversion.
    const unsigned char* text = sqlite3_column_text(stmt_.get(), col);
    // The byte count preserves embedded NUL characters.
    int bytes = sqlite3_column_bytes(stmt_.get(), col);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(bytes)) : std::string();
}

} // namespace pf::sqlite
