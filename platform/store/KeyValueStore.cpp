/*
 * Gives typed access to named values through a StoreConnection opened on demand. Public reads and
 * writes wrap their database step in a lambda for Run, which finds the connection, turns the
 * result code into true or false, logs a failure and repeats the step once after replacing a
 * damaged file. Changes pass through Write, which adds the flush. Typed reads fetch a row and let
 * TypeOfRow judge it, so an absent key and a mismatched type look alike to the caller. The shared
 * state is connection_: null means closed, and replacing or resetting it invalidates references
 * taken from Connection().
 */
#include "platform/store/KeyValueStore.h"

#include <bit>
#include <limits>

#include "platform/engine/DataSync.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/store/StoreConnection.h"

namespace pf {

namespace {

using Row = std::optional<StoredRow>;

// A row edited by hand into a shape the store never writes (text under an int kind,
// an int beyond 32 bits) reads as no value at all.
std::optional<StoreType> TypeOfRow(const StoredRow& row) {
    // The kind is the store's own tag, while valueType is what SQLite actually holds; both must
    // agree before number or text is used.
    const bool integer = row.valueType == SQLITE_INTEGER;
    if (row.kind == StoreConnection::kIntKind && integer && row.number >= std::numeric_limits<int32_t>::min() &&
        row.number <= std::numeric_limits<int32_t>::max()) {
        return StoreType::Int;
    }
    // Float patterns are unsigned, so the range differs from the int one: -0.0f is 0x80000000, or
    // 2147483648, which an int32 limit would reject.
    if (row.kind == StoreConnection::kFloatKind && integer && row.number >= 0 &&
        row.number <= std::numeric_limits<uint32_t>::max()) {
        return StoreType::Float;
    }
    if (row.kind == StoreConnection::kStringKind && row.valueType == SQLITE_TEXT) return StoreType::String;
    return std::nullopt;
}

// An empty result compares unequal to any StoreType, so the finders need just one test for both
// absent and malformed rows.
std::optional<StoreType> TypeOfRow(const Row& row) { return row ? TypeOfRow(*row) : std::nullopt; }

// Floats are kept as their 32-bit pattern: a REAL column would lose NaN (SQLite
// stores it as NULL) and could turn -0 into the integer 0.
int64_t FloatBits(float value) { return int64_t(std::bit_cast<uint32_t>(value)); }
// Call this only after TypeOfRow has said Float: its range check ensures the narrowing to 32 bits
// drops nothing.
float BitsFloat(int64_t bits) { return std::bit_cast<float>(uint32_t(bits)); }

} // namespace

KeyValueStore::KeyValueStore() = default;

// An empty path behaves like the default constructor, since Path() takes empty to mean the default
// location.
KeyValueStore::KeyValueStore(std::string path) : fixedPath_(std::move(path)) {}

// Defined here because unique_ptr needs the complete StoreConnection to delete it, and the header
// only declares that class.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Default() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::DefaultPath() { return Paths::Join(Paths::DataDir(), "settings.db"); }

StoreConnection& KeyValueStore::Connection() {
    // Path() runs while connection_ is still null, so it yields the configured location, looked up
    // afresh at this open.
    if (!connection_) connection_ = std::make_unique<StoreConnection>(StoreConnection::Open(Path()));
    return *connection_;
}

template <class Op>
bool KeyValueStore::Run(std::string_view what, std::optional<std::string_view> key, Op op) {
    // At most two rounds: only attempt 0 can reach the continue. An op may therefore run twice, on
    // two different connections.
    for (int attempt = 0;; ++attempt) {
        StoreConnection& c = Connection();
        const int rc = op(c);
        if (rc == SQLITE_OK) return true;
        if (sqlite::IsDamage(rc) && c.OnDisk() && attempt == 0) {
            // Damage that the check at open did not see: same treatment, and the call
            // is tried once more on the fresh store.
            const std::string problem = c.LastError();
            // The error text is copied beforehand because c is moved from here, and the assignment
            // then destroys the object it refers to. The next round must fetch the connection
            // again.
            connection_ = std::make_unique<StoreConnection>(StoreConnection::ReplaceDamaged(std::move(c), problem));
            continue;
        }
        std::string line = "settings store " + c.Path() + ": could not " + std::string(what);
        if (key) line += " \"" + std::string(*key) + "\"";
        Log::Error(line + ": " + c.LastError());
        return false;
    }
}

// A change reaches lasting storage only once the data folder is flushed (in the browser).
template <class Op>
bool KeyValueStore::Write(std::string_view what, std::optional<std::string_view> key, Op op) {
    const bool ok = Run(what, key, op);
    if (ok) DataSync::Flush();
    return ok;
}

std::optional<int32_t> KeyValueStore::FindInt(std::string_view key) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    // A failed read has already been logged by Run, so its result is not checked; a row left empty
    // gives nothing.
    if (TypeOfRow(row) != StoreType::Int) return std::nullopt;
    return int32_t(row->number);
}

std::optional<float> KeyValueStore::FindFloat(std::string_view key) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    if (TypeOfRow(row) != StoreType::Float) return std::nullopt;
    return BitsFloat(row->number);
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    if (TypeOfRow(row) != StoreType::String) return std::nullopt;
    return std::move(row->text);
}

std::optional<StoreType> KeyValueStore::TypeOf(std::string_view key) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    return TypeOfRow(row);
}

bool KeyValueStore::HasKey(std::string_view key) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    // Looks only at the row's presence, so a malformed row counts as a key here although TypeOf
    // returns nothing for it.
    return row.has_value();
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) { return FindInt(key).value_or(fallback); }

float KeyValueStore::GetFloat(std::string_view key, float fallback) { return FindFloat(key).value_or(fallback); }

float KeyValueStore::GetNumber(std::string_view key, float fallback) {
    Row row;
    Run("read", key, [&](StoreConnection& c) { return c.Find(key, row); });
    const std::optional<StoreType> type = TypeOfRow(row);
    if (type == StoreType::Float) return BitsFloat(row->number);
    // Ints beyond 2^24 in magnitude may round: 16777217 becomes 16777216.0f.
    if (type == StoreType::Int) return float(int32_t(row->number));
    return fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
    std::optional<std::string> value = FindString(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Write("write", key, [&](StoreConnection& c) { return c.PutNumber(key, StoreConnection::kIntKind, value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Write("write", key,
               [&](StoreConnection& c) { return c.PutNumber(key, StoreConnection::kFloatKind, FloatBits(value)); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write("write", key, [&](StoreConnection& c) { return c.PutText(key, value); });
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return Write("delete", key, [&](StoreConnection& c) { return c.Delete(key); });
}

bool KeyValueStore::DeleteAll() {
    return Write("delete all keys", std::nullopt, [](StoreConnection& c) { return c.DeleteAll(); });
}

std::vector<std::string> KeyValueStore::Keys(std::string_view prefix) {
    std::vector<std::string> keys;
    // A listing that fails partway must not pass for a complete one, so partial results are
    // dropped.
    if (!Run("list keys", std::nullopt, [&](StoreConnection& c) { return c.Keys(prefix, keys); })) keys.clear();
    return keys;
}

KeyValueStore::Strings KeyValueStore::StringsWithPrefix(std::string_view prefix) {
    std::vector<std::pair<std::string, StoredRow>> rows;
    if (!Run("list keys", std::nullopt, [&](StoreConnection& c) { return c.Rows(prefix, rows); })) return {};
    Strings strings;
    for (auto& [key, row] : rows) {
        // The type is checked before the text is moved out, as the check reads the same row.
        if (TypeOfRow(row) == StoreType::String) strings.emplace(std::move(key), std::move(row.text));
    }
    return strings;
}

bool KeyValueStore::ReplaceStrings(std::string_view prefix, const Strings& entries) {
    // These views point into entries and prevent copies; they stay valid because Write finishes
    // before this function returns.
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    for (const auto& [key, value] : entries) {
        // Checking happens before the database is touched, so one bad key refuses the whole save.
        // An empty prefix accepts any key.
        if (!std::string_view(key).starts_with(prefix)) {
            Log::Error("settings store " + Path() + ": refused to save \"" + key + "\" among the keys under \"" +
                       std::string(prefix) + "\"");
            return false;
        }
        texts.emplace_back(key, value);
    }
    // The prefix takes the key's place, so that a failure's log line names the family.
    return Write("save the keys under", prefix, [&](StoreConnection& c) { return c.ReplaceTexts(prefix, texts); });
}

void KeyValueStore::Close() { connection_.reset(); }

void KeyValueStore::Reopen() {
    // Closing first matters: Connection() would otherwise return the one already open.
    Close();
    Connection();
}

std::string KeyValueStore::Path() const {
    // While open, this is the connection's own path, which can differ from DefaultPath() once the
    // data directory has changed.
    if (connection_) return connection_->Path();
    return fixedPath_.empty() ? DefaultPath() : fixedPath_;
}

// Opens the store if it is closed, since the answer is known only after an open.
bool KeyValueStore::IsOnDisk() { return Connection().OnDisk(); }

} // namespace pf
