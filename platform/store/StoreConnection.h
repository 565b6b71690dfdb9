#pragma once
// One open settings database: the file on disk, or the in-memory stand-in used when
// the file cannot be had. Opening checks the file and moves a damaged one aside, so
// whoever asks for a connection always gets one that works.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Sqlite.h"

namespace pf {

// What one row holds. `kind` says which of the store's types the value is; the value
// sits in `number` (integers, float bit patterns) or `text`, as `valueType` says.
struct StoredRow {
    int64_t kind = 0;
    int valueType = SQLITE_NULL;
    int64_t number = 0;
    std::string text;
};

using StoredRows = std::vector<std::pair<std::string, StoredRow>>;

class StoreConnection {
public:
    static constexpr int64_t kIntKind = 1;
    static constexpr int64_t kFloatKind = 2;
    static constexpr int64_t kStringKind = 3;

    // Never fails: every problem is logged and the result is usable, on disk if at all
    // possible.
    static StoreConnection Open(const std::string& path);
    // The file proved damaged while in use: moves it aside and starts a fresh one,
    // holding every row that could still be read from it (the count is logged).
    static StoreConnection ReplaceDamaged(StoreConnection damaged, const std::string& what);

    const std::string& Path() const { return path_; }
    bool OnDisk() const { return onDisk_; }
    // The message of the last failed call.
    const std::string& LastError() const { return lastError_; }

    // Each returns SQLITE_OK or the error; a write is one durable transaction.
    int Find(std::string_view key, std::optional<StoredRow>& row);
    int PutNumber(std::string_view key, int64_t kind, int64_t number);
    int PutText(std::string_view key, std::string_view text);
    int Delete(std::string_view key);
    int DeleteAll();
    int Keys(std::string_view prefix, std::vector<std::string>& keys);
    // The rows whose keys start with `prefix`, in key order.
    int Rows(std::string_view prefix, StoredRows& rows);
    // In one transaction: removes every key starting with `prefix`, then writes the
    // given strings.
    int ReplaceTexts(std::string_view prefix, const std::vector<std::pair<std::string_view, std::string_view>>& texts);

private:
    StoreConnection(std::string path, sqlite::Db db, bool onDisk);
    static StoreConnection InMemory(const std::string& path, sqlite::Db copied = nullptr);
    int Prepare();
    // Writes `rows` in one transaction (all or none, logged); how many went in.
    size_t CopyIn(const StoredRows& rows);
    int Finish(int rc);
    int RunWrite(sqlite::Statement& s);
    int ReplaceInTransaction(std::string_view prefix,
                             const std::vector<std::pair<std::string_view, std::string_view>>& texts);

    std::string path_;
    bool onDisk_ = false;
    std::string lastError_;
    // Declared before the statements so it is closed after they are finalized.
    sqlite::Db db_;
    sqlite::Statement find_, put_, delete_, deleteAll_, rowsFrom_;
};

} // namespace pf
