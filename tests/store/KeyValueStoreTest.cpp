/*
 * Checks the typed key-value store against real SQLite files, from single values up to the
 * process-wide default store. The round-trip test writes a table of awkward entries through one
 * helper and reads them back through another, before and after the file is reopened. Other tests
 * cover type mismatches, prefix lookups, replacing a family of strings, and SQL text used as data.
 * One test writes rows with raw SQLite to see how the store reads what it would not write itself.
 * The last test moves the shared store between data folders and must hand it back closed.
 */
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "platform/engine/Paths.h"
#include "tests/SuiteDataDir.h"
#include "platform/store/KeyValueStore.h"
#include "tests/store/StoreTestDir.h"

using pf::KeyValueStore;
using pf::StoreType;

namespace {

using Value = std::variant<int32_t, float, std::string>;

// The alternative held by the variant decides which setter stores the entry and which type it must
// read back as.
struct Entry {
    std::string key;
    Value value;
};

// Collects the values most likely to be changed on the way: the ends of the int range, floats with
// special bit patterns, strings that look like numbers, text beyond ASCII, an embedded NUL and a
// very long string. The keys are all different, as the reopen test counts them.
std::vector<Entry> TypedEntries() {
    using namespace std::string_literals;
    // The explicit int32_t and the s suffix pick the variant's alternative. The suffix also keeps
    // the full length of a literal with a NUL inside, so that entry is three bytes long and not
    // one.
    return {
        {"zero", int32_t(0)},
        {"minus one", int32_t(-1)},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"-1_saveCount", int32_t(123456789)},
        {"volume", 0.8f},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan with payload", std::bit_cast<float>(uint32_t(0x7fc12345))},
        {"integral float", 3.0f},
        {"empty", ""s},
        {"plain", "Jump=Space"s},
        // Text that looks like a number must stay text.
        {"digits", "123"s},
        {"decimal", "1.5"s},
        {"padded", " 42"s},
        {"hex", "0x10"s},
        {"unicode", "音量 ✓ 🎮 Ünïcödé"s},
        {"音量キー", "unicode key"s},
        {"nul inside", "a\0b"s},
        {"long", std::string(200000, 'x')},
    };
}

// Checks both the stored type and the value. The fallbacks given to the getters differ from the
// stored values, so a failed read cannot pass as a good one.
void ExpectHolds(KeyValueStore& store, const Entry& e) {
    SCOPED_TRACE("key " + e.key);
    if (const int32_t* i = std::get_if<int32_t>(&e.value)) {
        EXPECT_EQ(store.TypeOf(e.key), StoreType::Int);
        EXPECT_EQ(store.GetInt(e.key, 77), *i);
    } else if (const float* f = std::get_if<float>(&e.value)) {
        EXPECT_EQ(store.TypeOf(e.key), StoreType::Float);
        std::optional<float> got = store.FindFloat(e.key);
        ASSERT_TRUE(got.has_value());
        // The bits are compared because float equality would not do: a NaN is unequal to itself,
        // and -0.0 equals 0.0 although the sign should survive.
        EXPECT_EQ(std::bit_cast<uint32_t>(*got), std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& s = std::get<std::string>(e.value);
        EXPECT_EQ(store.TypeOf(e.key), StoreType::String);
        std::string got = store.GetString(e.key, "fallback");
        EXPECT_EQ(got.size(), s.size());
        EXPECT_TRUE(got == s);  // not EXPECT_EQ: the long value would flood the output
    }
}

// Picks the setter at compile time from the type the variant holds, so an int cannot slip into the
// float setter by conversion.
void Store(KeyValueStore& store, const Entry& e) {
    bool ok = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) return store.SetInt(e.key, v);
            else if constexpr (std::is_same_v<T, float>) return store.SetFloat(e.key, v);
            else return store.SetString(e.key, v);
        },
        e.value);
    EXPECT_TRUE(ok) << e.key;
}

using StoreValues = StoreTestDir;

TEST_F(StoreValues, TypedValuesRoundTripExactlyAndSurviveReopen) {
    const std::vector<Entry> entries = TypedEntries();
    {
        // The inner scope destroys this store, so the one opened after it has to read from the
        // file and not from anything held in memory.
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsOnDisk());
        for (const Entry& e : entries) Store(store, e);
        for (const Entry& e : entries) ExpectHolds(store, e);
    }
    KeyValueStore reopened(path);
    // An equal count shows that no two keys were merged and no extra row was added, which the
    // checks of single entries would not reveal.
    EXPECT_EQ(reopened.Keys().size(), entries.size());
    for (const Entry& e : entries) ExpectHolds(reopened, e);
    // Close, then use: the store opens the file again by itself.
    reopened.Close();
    for (const Entry& e : entries) ExpectHolds(reopened, e);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreValues, AbsentKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("missing", -5), -5);
    EXPECT_EQ(store.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    // The optional result tells an absent key apart from one that holds a default-looking value.
    EXPECT_EQ(store.TypeOf("missing"), std::nullopt);
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("i", 7);
    store.SetFloat("f", 2.0f);  // integral on purpose: must not read as the int 2
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "none"), "none");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    // The find functions treat another type like an absent key. HasKey and TypeOf are the way to
    // tell the two apart.
    EXPECT_EQ(store.FindInt("f"), std::nullopt);
    EXPECT_EQ(store.FindString("i"), std::nullopt);
    // Each key still holds its own value, and a wrong-type read is no absence.
    EXPECT_EQ(store.GetInt("i", -1), 7);
    EXPECT_EQ(store.GetFloat("f", -1.0f), 2.0f);
    EXPECT_EQ(store.GetString("s"), "7");
    EXPECT_TRUE(store.HasKey("f"));
}

TEST_F(StoreValues, SettingAnotherTypeReplacesValueAndType) {
    KeyValueStore store(path);
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_EQ(store.TypeOf("k"), StoreType::String);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    store.SetFloat("k", 5.5f);
    EXPECT_EQ(store.GetFloat("k", 0.0f), 5.5f);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    // A key has one row whatever its type, so the three writes leave a single key and not one for
    // each type.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TEST_F(StoreValues, DeleteHasAndDeleteAllLast) {
    {
        KeyValueStore store(path);
        store.SetInt("2_saveCount", 3);
        store.SetInt("2_dataVersion", 1);
        store.SetFloat("volume", 0.25f);
        EXPECT_TRUE(store.HasKey("2_saveCount"));
        EXPECT_TRUE(store.DeleteKey("2_saveCount"));
        EXPECT_FALSE(store.HasKey("2_saveCount"));
        EXPECT_EQ(store.GetInt("2_saveCount", 0), 0);
        // Deleting reports whether the store is in the wanted state, not whether a row was
        // removed, so callers need no check beforehand.
        EXPECT_TRUE(store.DeleteKey("2_saveCount"));  // absent: still fine
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_TRUE(store.HasKey("2_dataVersion"));
    }
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("2_saveCount"));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"2_dataVersion", "volume"}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Keys().empty());
    }
    KeyValueStore store(path);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_TRUE(store.SetInt("after", 1));  // the emptied store still takes writes
    EXPECT_EQ(store.GetInt("after", 0), 1);
}

TEST_F(StoreValues, KeysMatchPrefixBytewiseWithNoWildcards) {
    KeyValueStore store(path);
    // The keys are near misses for one another: 10_saveCount for the prefix 1_, inputXJump and
    // INPUT.Zoom for input., and input for in%.
    for (const char* key : {"1_saveCount", "10_saveCount", "1_dataVersion", "-1_saveCount", "input.Attack",
                            "input.Jump", "INPUT.Zoom", "inputXJump", "in%", "input"}) {
        store.SetString(key, "v");
    }
    using Keys = std::vector<std::string>;
    // "_" and "%" would be wildcards to LIKE, and LIKE ignores case.
    EXPECT_EQ(store.Keys("1_"), (Keys{"1_dataVersion", "1_saveCount"}));
    EXPECT_EQ(store.Keys("input."), (Keys{"input.Attack", "input.Jump"}));
    EXPECT_EQ(store.Keys("in%"), (Keys{"in%"}));
    EXPECT_EQ(store.Keys("input.Jump"), (Keys{"input.Jump"}));
    EXPECT_TRUE(store.Keys("input.Jump2").empty());
    EXPECT_TRUE(store.Keys("zzz").empty());
    // The order is by byte value: the minus sign, digits, capitals, then small letters.
    // 10_saveCount comes before 1_dataVersion because the byte for 0 is lower than the one for the
    // underscore.
    EXPECT_EQ(store.Keys(), (Keys{"-1_saveCount", "10_saveCount", "1_dataVersion", "1_saveCount", "INPUT.Zoom",
                                  "in%", "input", "input.Attack", "input.Jump", "inputXJump"}));
}

TEST_F(StoreValues, StringFamilyIsReadAndReplacedWhole) {
    using Strings = KeyValueStore::Strings;
    KeyValueStore store(path);
    store.SetString("input.Jump", "Space");
    store.SetString("input.Run", "LeftShift");
    store.SetInt("input.version", 2);  // another type under the prefix
    store.SetString("inputs", "not in the family");
    store.SetString("volume", "kept");
    // Only string values are returned, so input.version is left out although it has the prefix,
    // and inputs is left out because it lacks the dot.
    EXPECT_EQ(store.StringsWithPrefix("input."), (Strings{{"input.Jump", "Space"}, {"input.Run", "LeftShift"}}));

    // After the call the family is exactly the given map: Jump is changed, Attack is added, and
    // Run and the int under the prefix are gone.
    ASSERT_TRUE(store.ReplaceStrings("input.", {{"input.Jump", "W"}, {"input.Attack", "Mouse1"}}));
    store.Reopen();
    EXPECT_EQ(store.StringsWithPrefix("input."), (Strings{{"input.Attack", "Mouse1"}, {"input.Jump", "W"}}));
    EXPECT_FALSE(store.HasKey("input.Run"));
    EXPECT_FALSE(store.HasKey("input.version"));  // every key under the prefix goes
    EXPECT_EQ(store.GetString("inputs"), "not in the family");
    EXPECT_EQ(store.GetString("volume"), "kept");

    // An entry outside the family refuses the whole save.
    EXPECT_FALSE(store.ReplaceStrings("input.", {{"input.Jump", "X"}, {"volume", "lost"}}));
    // The refused map also had a valid entry for input.Jump. It still reads W, so nothing is
    // written when any entry is refused.
    EXPECT_EQ(store.GetString("input.Jump"), "W");
    EXPECT_EQ(store.GetString("volume"), "kept");
    EXPECT_EQ(ErrorLines().size(), 1u);

    // An empty map is a valid family and clears the prefix. The two keys left are inputs and
    // volume.
    ASSERT_TRUE(store.ReplaceStrings("input.", {}));
    EXPECT_TRUE(store.Keys("input.").empty());
    EXPECT_EQ(store.Keys().size(), 2u);
}

TEST_F(StoreValues, SqlTextInKeysAndValuesIsJustData) {
    using namespace std::string_literals;
    // The keys include the empty string and one with a NUL in the middle. Both are ordinary keys
    // to the store.
    const std::vector<std::string> keys = {
        "'; DROP TABLE kv; --", "\"quoted\" and 'single'", "x' OR '1'='1", "", "%", "*", "?1", "nul\0key"s,
    };
    KeyValueStore store(path);
    store.SetInt("bystander", 42);
    for (size_t i = 0; i < keys.size(); ++i) {
        // The values carry SQL as well. Had any of it run, the bystander row or the earlier
        // entries would be missing after the reopen.
        ASSERT_TRUE(store.SetString(keys[i], "value " + std::to_string(i) + "'); DELETE FROM kv; --"));
    }
    store.Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetString(keys[i]), "value " + std::to_string(i) + "'); DELETE FROM kv; --") << i;
    }
    EXPECT_EQ(store.GetInt("bystander", 0), 42);
    EXPECT_FALSE(store.HasKey("nul"));  // the key is all its bytes, not up to the NUL
    // Eight keys and the bystander make nine. The delete below must take away one row, not the
    // table its key names.
    EXPECT_EQ(store.Keys().size(), keys.size() + 1);
    EXPECT_TRUE(store.DeleteKey("'; DROP TABLE kv; --"));
    EXPECT_EQ(store.Keys().size(), keys.size());
}

TEST_F(StoreValues, EachWriteIsCommittedWhenItReturns) {
    KeyValueStore writer(path);
    // A second store over the same file sees only what has been committed, so it shows at once if
    // a write is still pending.
    KeyValueStore reader(path);
    writer.SetInt("count", 1);
    EXPECT_EQ(reader.GetInt("count", 0), 1);
    writer.SetInt("count", 2);
    // A delete that removes nothing must not leave a transaction open or a file behind either.
    writer.DeleteKey("missing");
    EXPECT_EQ(reader.GetInt("count", 0), 2);
    // Between writes the database is the one file: no journal or log left beside it.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(std::filesystem::exists(path + companion)) << companion;
    }
}

TEST_F(StoreValues, RowsOfAShapeTheStoreNeverWritesReadAsDefaults) {
    // The temporary store creates the file and its table, and is destroyed at the end of the
    // statement, before the raw connection opens the same file.
    KeyValueStore(path).Keys();  // creates the file
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The second column is the type: 1 for int, 2 for float, 3 for string. Each row pairs a type
    // with a value that does not fit it, such as a real number under float, where the store keeps
    // the float's bits as an integer.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES ('text as int', 1, 'abc'), ('wide int', 1, 4294967296),"
                           " ('real as float', 2, 1.5), ('negative bits', 2, -1), ('int as string', 3, 12)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("text as int", -9), -9);
    // The stored number is 2 to the power of 32, whose low 32 bits are all zero. Cutting it down
    // would return a believable 0 instead of the default -9.
    EXPECT_EQ(store.GetInt("wide int", -9), -9);  // never cut down to 32 bits
    EXPECT_EQ(store.GetFloat("real as float", -9.0f), -9.0f);
    EXPECT_EQ(store.GetFloat("negative bits", -9.0f), -9.0f);
    EXPECT_EQ(store.GetString("int as string", "d"), "d");
    // A row whose value does not fit its type is reported as having no type, in line with the
    // getters returning their defaults, and nothing is logged.
    EXPECT_EQ(store.TypeOf("wide int"), std::nullopt);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreValues, DefaultStoreFollowsTheDataDirectory) {
    const std::string first = (dir / "first").string();
    const std::string second = (dir / "second").string();
    pf::Paths::SetDataDir(first);
    // An open store stays on its file when the data directory changes, so Reopen is needed to make
    // it follow.
    KeyValueStore::Default().Reopen();
    EXPECT_EQ(KeyValueStore::Default().Path(), pf::Paths::Join(first, "settings.db"));
    EXPECT_TRUE(KeyValueStore::Default().SetInt("_RecentSaveDataIndex", 3));
    EXPECT_TRUE(std::filesystem::exists(pf::Paths::Join(first, "settings.db")));

    // Closing is enough here, since the next read opens the store again by itself and looks up the
    // data directory at that point.
    KeyValueStore::Default().Close();
    pf::Paths::SetDataDir(second);
    EXPECT_EQ(KeyValueStore::Default().GetInt("_RecentSaveDataIndex", 1), 1);  // a new, empty file
    EXPECT_EQ(KeyValueStore::Default().Path(), pf::Paths::Join(second, "settings.db"));

    // Going back must find the 3 written earlier, which shows that the two folders hold separate
    // stores and that switching lost nothing.
    pf::Paths::SetDataDir(first);
    KeyValueStore::Default().Reopen();
    EXPECT_EQ(KeyValueStore::Default().GetInt("_RecentSaveDataIndex", 1), 3);

    // Leave the process-wide store closed and the data folder the suite's for other tests.
    suite::UseSuiteDataDir();
}

} // namespace
