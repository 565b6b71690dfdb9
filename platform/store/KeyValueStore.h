#pragma once
// The game's persistent key-value store: named 32-bit integers, floats and strings
// that survive restarts, kept in one SQLite file (settings.db in the data directory).
//
// Values keep their type. A key holds one value of one type; reading it as another
// type gives the caller's default, exactly as if the key were absent (an int key read
// with GetFloat gives the default, not the int converted). Setting a key with another
// type replaces the value and its type. Floats come back bit for bit, NaN and -0
// included.
//
// Every write (Set*, DeleteKey, DeleteAll, ReplaceStrings) is one transaction of its own, committed
// and on disk before the call returns. The file uses a rollback journal that is
// deleted at commit (journal_mode DELETE) with synchronous EXTRA: FULL's syncs of
// the journal and the database, plus a sync of the folder after the journal is
// deleted, without which a power cut just after a commit could bring the journal
// back and undo that write. A process killed mid-write leaves a journal that the
// next open plays back, so the key has its old value. WAL would write faster, but
// its log and shared-memory files must stay with the database and the log holds
// committed writes until a checkpoint; here the database is the one file between
// writes, which settings written a few times a session can afford.
//
// A file that is not a database, has corrupt pages (PRAGMA quick_check at open) or
// another layout is renamed to <path>.broken-YYYYMMDD-HHMMSS, keeping its bytes,
// with one error line in the log, and the store starts empty; damage first met by a
// later call is treated the same way. A read-only file is copied into memory. A
// file that cannot be opened or created at all (say, a read-only folder) gives an
// empty in-memory store for this run. Both say so in the log; nothing throws.
//
// Named string entries of a platform package (the input map, say) live under a
// prefix of their own: single entries through FindString, SetString, DeleteKey and
// HasKey, the whole family through StringsWithPrefix and ReplaceStrings.
//
// Main thread only, like the rest of the game.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class StoreConnection;

enum class StoreType { Int, Float, String };

class KeyValueStore {
public:
    // Both open the file on first use. The default location is settings.db in
    // Paths::DataDir(), looked up again at each open: after Paths::SetDataDir, Reopen()
    // (or Close()) moves the store to the new folder.
    KeyValueStore();
    // A store at a fixed file (tests, tools).
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The game's settings store, opened on first use.
    static KeyValueStore& Default();
    static std::string DefaultPath();

    int32_t GetInt(std::string_view key, int32_t fallback);
    float GetFloat(std::string_view key, float fallback);
    // A number setting: a float, or a whole number as the float it names (a setting
    // written as "192" is 192, not the fallback).
    float GetNumber(std::string_view key, float fallback);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    // Nothing when the key is absent or holds another type.
    std::optional<int32_t> FindInt(std::string_view key);
    std::optional<float> FindFloat(std::string_view key);
    std::optional<std::string> FindString(std::string_view key);
    std::optional<StoreType> TypeOf(std::string_view key);
    // True for a key of any type.
    bool HasKey(std::string_view key);

    // False when the write failed (logged); the old value, if any, is kept then.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Removing an absent key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // The keys that start with `prefix` (all for an empty one), in bytewise order.
    std::vector<std::string> Keys(std::string_view prefix = {});

    // A family of named strings under one prefix, read and saved whole.
    using Strings = std::map<std::string, std::string>;
    // The string values whose keys start with `prefix`; other types are left out.
    Strings StringsWithPrefix(std::string_view prefix);
    // One transaction: removes every key (of any type) that starts with `prefix`, then
    // writes `entries`, so a kill or a power cut leaves the old family or the new one,
    // never a mix. Refused, with nothing changed, if an entry's key lacks the prefix.
    bool ReplaceStrings(std::string_view prefix, const Strings& entries);

    // Closes the file; the next call opens it again.
    void Close();
    // Closes and opens again now, which also retries a file that fell back to memory.
    void Reopen();

    // The file this store reads and writes.
    std::string Path() const;
    // False while running on the in-memory stand-in: changes end with the run.
    bool IsOnDisk();

private:
    StoreConnection& Connection();
    template <class Op>
    bool Run(std::string_view what, std::optional<std::string_view> key, Op op);
    template <class Op>
    bool Write(std::string_view what, std::optional<std::string_view> key, Op op);

    std::string fixedPath_;  // empty: the default location
    std::unique_ptr<StoreConnection> connection_;  // null while closed
};

} // namespace pf
