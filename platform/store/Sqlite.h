#pragma once
// Owners of SQLite handles, so every way out of a function closes and finalizes what
// it opened. Statements take only bound parameters: the store never builds SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pf::sqlite {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// Corrupt pages, a file that is no database, an unknown file format: the file itself
// is bad, as opposed to a busy lock, a full disk or a missing directory.
bool IsDamage(int rc);

// Runs SQL that takes no parameters and returns no rows we need.
int Exec(sqlite3* db, const char* sql);

class Statement {
public:
    Statement() = default;
    // Check Prepared(): a statement that fails to compile yields no rows.
    Statement(sqlite3* db, const char* sql);

    int PrepareResult() const { return prepareRc_; }
    bool Prepared() const { return stmt_ != nullptr; }

    // Text is bound without a copy: it must live until Reset().
    int Bind(int index, std::string_view text);
    int Bind(int index, int64_t value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready for the next use; forgets the bindings so no view dangles.
    void Reset();

    int ColumnType(int col) const;
    int64_t ColumnInt64(int col) const;
    std::string ColumnText(int col) const;

private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
    int prepareRc_ = SQLITE_MISUSE;
};

// Resets a statement on every way out of a scope.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& s_;
};

} // namespace pf::sqlite
