/*
 * Puts spoilt, cut, foreign or unusable files where a KeyValueStore expects its own and checks
 * what the store makes of them. For the damage cases, a test builds the bytes, writes them to the
 * path, lets the first call open the store, then compares three things: the copy moved aside, the
 * one error line logged, and the rows that came back. Where rows should survive, SQLite's own page
 * statistics say how many, so the expected counts come from the real layout of the file. Cases in
 * one loop share the path and the log, so each has to remove the aside file and clear the log for
 * the next one's counts to hold.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <functional>

#include "platform/store/KeyValueStore.h"
#include "tests/store/StoreTestDir.h"

using pf::KeyValueStore;

namespace {

// Pages are numbered from 1 in SQLite, so page n starts at byte (n - 1) * kPage: page 3 covers
// bytes 8192 to 12287.
constexpr size_t kPage = 4096;  // SQLite's default page size

// A real store of several pages, as bytes.
std::string RealStoreBytes(const std::string& file) {
    {
        // The inner block destroys the store before the file is read, so the bytes are those of a
        // closed database. The file itself stays on disk, which the "newer layout" case relies on.
        KeyValueStore store(file);
        for (int i = 0; i < 40; ++i) store.SetString("key " + std::to_string(i), std::string(1000, char('a' + i % 26)));
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seed is fixed, so each run gets the same bytes and a failure can be repeated. The top byte
// of x is taken because the low bits of such a generator repeat quickly: its lowest bit merely
// alternates.
std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return bytes;
}

// A valid SQLite file made by raw SQL, as bytes.
std::string SqliteBytes(const std::string& file, const char* sql) {
    // An existing file is opened as it is and the SQL runs on top of it; a missing one is created.
    // Results are not checked here: SQL that writes nothing to a new file shows up as empty bytes,
    // which the caller asserts against.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// <path>.broken-YYYYMMDD-HHMMSS, maybe with -N after it.
bool IsAsideName(const std::string& name, const std::string& path) {
    // After the head, the shortest good stamp is 8 digits, a dash and 6 digits, 15 characters.
    // With "-2" added it is 17 long, and the digits from index 16 on are checked; a bare trailing
    // dash makes 16 and is refused.
    const std::string head = path + ".broken-";
    if (!name.starts_with(head)) return false;
    const std::string stamp = name.substr(head.size());
    auto digits = [&](size_t from, size_t count) {
        // The length is checked first, so a stamp that is too short gives false and is not read
        // past its end.
        if (stamp.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i) {
            // isdigit is undefined for negative values, which a plain char may hold, hence the
            // cast.
            if (!std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
        }
        return true;
    };
    if (!digits(0, 8) || stamp.size() < 15 || stamp[8] != '-' || !digits(9, 6)) return false;
    if (stamp.size() == 15) return true;
    return stamp[15] == '-' && stamp.size() > 16 && digits(16, stamp.size() - 16);
}

// One way to spoil a file. The bytes come from a function, so they are built when the case runs,
// with a scratch path for those that need a real database first.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& scratch)> bytes;
    bool partlyReadable = false;  // some of RealStoreBytes' rows still read
};

// The rows RealStoreBytes writes: "key <i>" holding 1000 times one letter.
bool IsRealStoreKey(const std::string& key) {
    // The count and the key format must stay in step with RealStoreBytes, and with the test that
    // damages an open store, which writes the same keys.
    for (int i = 0; i < 40; ++i) {
        if (key == "key " + std::to_string(i)) return true;
    }
    return false;
}

std::vector<Damage> Damages() {
    return {
        {"text", [](auto&) { return std::string("volume=0.8\n_RecentSaveDataIndex=2\n"); }},
        {"noise", [](auto&) { return Noise(3 * kPage + 17); }},
        {"header fragment", [](auto& s) { return RealStoreBytes(s).substr(0, 60); }},
        // The leaves before the cut still read (see RowsOnWholePagesComeBack...).
        {"cut mid page", [](auto& s) { std::string b = RealStoreBytes(s); return b.substr(0, b.size() / 2 + 123); }, true},
        // Past the table's root page: no leaf to read is left.
        {"cut at page", [](auto& s) { return RealStoreBytes(s).substr(0, 2 * kPage); }},
        {"page overwritten",
         [](auto& s) {
             // The replacement is as long as what it replaces, so the file keeps its size and the
             // other pages stay where they were.
             std::string b = RealStoreBytes(s);
             b.replace(2 * kPage, kPage, std::string(kPage, '\x5a'));  // page 3: a b-tree page
             return b;
         },
         true},
        {"foreign database", [](auto& s) { return SqliteBytes(s, "CREATE TABLE scores (name TEXT, points INT);"); }},
        {"newer layout",
         [](auto& s) {
             RealStoreBytes(s);
             return SqliteBytes(s, "PRAGMA user_version = 7;");
         }},
    };
}

using StoreRecovery = StoreTestDir;

TEST_F(StoreRecovery, DamagedFileIsMovedAsideWholeAndTheFreshStoreHoldsOnlyWhatStillReads) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        const std::string original = damage.bytes((dir / "scratch.db").string());
        // The next case gets the same scratch path and would otherwise build on this one's
        // database.
        std::filesystem::remove(dir / "scratch.db");
        ASSERT_FALSE(original.empty());
        WriteBytes(path, original);
        // Building the sample may open stores of its own, and the case before left its error line;
        // exactly one line is expected below.
        pf::Log::Clear();

        KeyValueStore store(path);
        // Read before "volume" is set further down, so the list holds just what was salvaged, and
        // its size is the count the error line must give.
        const std::vector<std::string> kept = store.Keys();
        if (damage.partlyReadable) {
            EXPECT_FALSE(kept.empty()) << "the rows of the undamaged pages";
        } else {
            EXPECT_TRUE(kept.empty());
        }
        // A value's own bytes carry no check: one spilling onto the spoilt page comes
        // back spoilt, but only rows the store had come back at all.
        for (const std::string& key : kept) EXPECT_TRUE(IsRealStoreKey(key)) << key;
        EXPECT_TRUE(store.IsOnDisk());

        const std::vector<std::string> broken = BrokenFiles();
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_TRUE(IsAsideName(broken[0], path)) << broken[0];
        // Compared inside EXPECT_TRUE, so a mismatch does not print whole binary files.
        EXPECT_TRUE(ReadBytes(broken[0]) == original);

        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        const std::string head = "settings store " + path + ": ";
        // With 12 rows kept the line ends in ", 12 readable settings copied from it into the fresh
        // store"; with none it ends in ", starting with defaults".
        const std::string tail = "; moved aside to " + broken[0] + ", " +
                                 (kept.empty() ? std::string("starting with defaults")
                                               : std::to_string(kept.size()) +
                                                     " readable settings copied from it into the fresh store");
        EXPECT_TRUE(errors[0].starts_with(head)) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(tail)) << errors[0];
        // Equal lengths would mean that head and tail meet with no reason between them.
        EXPECT_GT(errors[0].size(), head.size() + tail.size()) << "says what was wrong";

        // The fresh file is a working store that lasts.
        EXPECT_TRUE(store.SetInt("volume", 3));
        // Closed first, so the second store has to find the value in the file and not in anything
        // this one still holds.
        store.Close();
        pf::Log::Clear();
        KeyValueStore again(path);
        EXPECT_EQ(again.GetInt("volume", 0), 3);
        EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
        again.Close();
        std::filesystem::remove(broken[0]);
    }
}

// A page number, counted from 1, and the rows on that page. TablePagesOf uses it for inner pages
// as well.
struct Leaf {
    int64_t page = 0;
    int64_t cells = 0;
};

// The table's leaf pages, in key order.
std::vector<Leaf> LeavesOf(const std::string& file) {
    // dbstat exists only in an SQLite built with it. Without it the prepare fails, s stays null,
    // the step returns an error and the list is empty, which the callers' assertions on the number
    // of pages catch.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'kv' AND pagetype = 'leaf' ORDER BY path", -1, &s,
                       nullptr);
    std::vector<Leaf> leaves;
    while (sqlite3_step(s) == SQLITE_ROW) leaves.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_finalize(s);
    sqlite3_close(db);
    return leaves;
}

TEST_F(StoreRecovery, EveryRowOutsideTheDamagedPagesGoesIntoTheFreshStore) {
    // 300 settings of every kind, each small enough to sit whole on its leaf.
    {
        KeyValueStore store(path);
        for (int i = 0; i < 100; ++i) {
            // Adding 1000 makes the number four digits long for every i, so the checks can get i
            // back from the last four characters of a key: "int 1042" gives 1042 - 1000 = 42.
            const std::string n = std::to_string(1000 + i);
            store.SetInt("int " + n, i);
            // Quarters are exact in a float (i = 3 gives 0.75), so the values can be compared with
            // plain equality later.
            store.SetFloat("float " + n, float(i) / 4);
            store.SetString("text " + n, std::string(120, char('a' + i % 26)));
        }
    }
    const std::string original = ReadBytes(path);
    const std::vector<Leaf> leaves = LeavesOf(path);
    // With three leaves the cases hit indexes 1, 0 and 2. With two, the middle and the last would
    // be the same leaf.
    ASSERT_GE(leaves.size(), 3u);
    struct Case {
        const char* name;
        std::vector<size_t> spoiled;  // indexes into `leaves`
    };
    const Case cases[] = {
        {"one leaf in the middle", {leaves.size() / 2}},
        {"the first leaf", {0}},
        {"the last leaf", {leaves.size() - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = original;
        int64_t lost = 0;
        for (size_t i : c.spoiled) {
            // Leaf page 5 would start at 4 * 4096 = 16384. The filler byte 0x5a is none of
            // SQLite's b-tree page types, so the page cannot pass for a leaf.
            bytes.replace(size_t(leaves[i].page - 1) * kPage, kPage, std::string(kPage, '\x5a'));
            lost += leaves[i].cells;
        }
        WriteBytes(path, bytes);
        pf::Log::Clear();
        // A spoilt leaf holding 12 cells leaves 288. Rows on inner pages are not touched, so they
        // count as kept.
        const size_t expected = size_t(300 - lost);
        {
            KeyValueStore store(path);
            EXPECT_EQ(store.Keys().size(), expected);
        }
        ASSERT_EQ(BrokenFiles().size(), 1u);
        EXPECT_TRUE(ReadBytes(BrokenFiles()[0]) == bytes) << "kept aside as it was";
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_TRUE(ErrorLines()[0].ends_with(", " + std::to_string(expected) +
                                              " readable settings copied from it into the fresh store"))
            << ErrorLines()[0];

        // Written to the fresh file, each with its kind and value.
        pf::Log::Clear();
        // The store that did the salvage is gone by now, so what this one reads comes from the
        // fresh file, and an empty log shows that it opened without complaint.
        KeyValueStore again(path);
        EXPECT_TRUE(ErrorLines().empty());
        const std::vector<std::string> keys = again.Keys();
        EXPECT_EQ(keys.size(), expected);
        for (const std::string& key : keys) {
            const int i = std::stoi(key.substr(key.size() - 4)) - 1000;
            if (key.starts_with("int ")) EXPECT_EQ(again.GetInt(key, -1), i) << key;
            else if (key.starts_with("float ")) EXPECT_EQ(again.GetFloat(key, -1), float(i) / 4) << key;
            else EXPECT_EQ(again.GetString(key, ""), std::string(120, char('a' + i % 26))) << key;
        }
        again.Close();
        std::filesystem::remove(BrokenFiles()[0]);
    }
}

// The table's root page and every page of its b-tree with the rows on it (an index
// b-tree: its inner pages hold rows too).
int64_t RootPageOf(const std::string& file) {
    // Gives 0 when the table is not found. Page 1 is the root of the schema table itself, so a
    // real answer is above 1, which the caller asserts.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'kv'", -1, &s, nullptr);
    const int64_t root = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return root;
}

// Takes inner pages along with leaves, unlike LeavesOf, and leaves out overflow pages, which hold
// no rows of their own. The pages come in no set order, so callers may only add them up.
std::vector<Leaf> TablePagesOf(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'kv' AND pagetype != 'overflow'", -1, &s,
                       nullptr);
    std::vector<Leaf> pages;
    while (sqlite3_step(s) == SQLITE_ROW) pages.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_finalize(s);
    sqlite3_close(db);
    return pages;
}

// Damage SQLite cannot read past, or that only its header checks refuse: the rows
// still on whole pages of the table come back, each with its kind and value.
TEST_F(StoreRecovery, RowsOnWholePagesComeBackWhateverElseIsSpoilt) {
    {
        KeyValueStore store(path);
        for (int i = 0; i < 200; ++i) {
            const std::string n = std::to_string(1000 + i);
            // Runs from -100 to 99, so negative numbers have to survive the copy too.
            store.SetInt("int " + n, i - 100);
            store.SetFloat("float " + n, float(i) / 8);
            store.SetString("text " + n, std::string(60, char('a' + i % 26)));
        }
    }
    const std::string original = ReadBytes(path);
    const std::vector<Leaf> pages = TablePagesOf(path);
    const int64_t root = RootPageOf(path);
    ASSERT_GE(pages.size(), 4u);
    ASSERT_GT(root, 1);
    // The rows on the table's pages wholly inside the first `bytes` of the file, and
    // those on the root.
    auto rowsWithin = [&](size_t bytes) {
        int64_t rows = 0;
        // A page counts when its end, page * kPage, lies within the cut. At 41083 bytes page 10,
        // ending at 40960, is in and page 11, ending at 45056, is out.
        for (const Leaf& p : pages) rows += size_t(p.page) * kPage <= bytes ? p.cells : 0;
        return size_t(rows);
    };
    int64_t onRoot = 0;
    for (const Leaf& p : pages) onRoot += p.page == root ? p.cells : 0;
    // Were there no rows on the root, spoiling it would cost nothing and its case would prove
    // little.
    ASSERT_GT(onRoot, 0);
    auto flip = [&](size_t at, int bit) {
        // Header numbers are stored with the high byte first: the layout version in bytes 60 to
        // 63, the application id in 68 to 71. Flipping bit 3 of byte 63 turns layout 1 into 9, one
        // bit away, and the rows are expected back; the 7 in Damages is two bits away and brings
        // none.
        std::string b = original;
        b[at] = char(b[at] ^ (1 << bit));
        return b;
    };
    // Fills a page, counted from 1, in a fresh copy of the file. Page 1 holds the header and the
    // schema but none of the table's rows, so spoiling it should still give all 600.
    auto spoil = [&](int64_t page) {
        std::string b = original;
        b.replace(size_t(page - 1) * kPage, kPage, std::string(kPage, '\x5a'));
        return b;
    };
    // The size is a whole number of pages, so half of it plus 123 always falls inside a page. For
    // 20 pages, 81920 bytes, that is 41083: ten whole pages and a piece of the eleventh.
    const size_t half = original.size() / 2 + 123;
    struct Case {
        const char* name;
        std::string bytes;
        size_t expected;
    };
    const Case cases[] = {
        {"layout version, high bit flipped", flip(60, 0), 600},
        {"layout version, low bit flipped", flip(63, 3), 600},
        {"application id, one bit flipped", flip(68, 5), 600},
        {"the first page spoilt", spoil(1), 600},
        {"the table's root page spoilt", spoil(root), size_t(600 - onRoot)},
        {"cut short", original.substr(0, half), rowsWithin(half)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case expecting no rows would need the other ending of the error line, "starting with
        // defaults".
        ASSERT_GT(c.expected, 0u);
        WriteBytes(path, c.bytes);
        pf::Log::Clear();
        KeyValueStore(path).Keys();  // the store opens at its first use
        ASSERT_EQ(BrokenFiles().size(), 1u);
        EXPECT_TRUE(ReadBytes(BrokenFiles()[0]) == c.bytes) << "kept aside as it was";
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_TRUE(ErrorLines()[0].ends_with(", " + std::to_string(c.expected) +
                                              " readable settings copied from it into the fresh store"))
            << ErrorLines()[0];
        KeyValueStore again(path);
        const std::vector<std::string> keys = again.Keys();
        EXPECT_EQ(keys.size(), c.expected);
        for (const std::string& key : keys) {
            const int i = std::stoi(key.substr(key.size() - 4)) - 1000;
            // The fallback has to lie outside the stored range of -100 to 99; -1 would be a real
            // value here and could hide a missing row.
            if (key.starts_with("int ")) EXPECT_EQ(again.GetInt(key, -1000), i - 100) << key;
            else if (key.starts_with("float ")) EXPECT_EQ(again.GetFloat(key, -1), float(i) / 8) << key;
            else EXPECT_EQ(again.GetString(key, ""), std::string(60, char('a' + i % 26))) << key;
        }
        again.Close();
        std::filesystem::remove(BrokenFiles()[0]);
    }
}

// A setting deleted before the damage stays deleted: the page walk reads a page's
// cells, never the free space their bytes may linger in, nor a page on the free list.
TEST_F(StoreRecovery, DeletedRowsDoNotComeBack) {
    {
        KeyValueStore store(path);
        for (int i = 0; i < 100; ++i) store.SetString("gone " + std::to_string(1000 + i), std::string(300, 'g'));
        store.SetInt("kept", 5);
        for (int i = 0; i < 100; ++i) store.DeleteKey("gone " + std::to_string(1000 + i));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 4 * kPage) << "the deleted rows' pages are still in the file";
    // One flipped bit in the application id makes the store treat a sound file as damaged. Without
    // it the file would open normally and the page walk would not be tested.
    bytes[68] = char(bytes[68] ^ 1);
    WriteBytes(path, bytes);
    pf::Log::Clear();
    KeyValueStore store(path);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
    EXPECT_EQ(store.GetInt("kept", 0), 5);
}

// Too short for SQLite to see a database in, so it would take it for an empty one.
TEST_F(StoreRecovery, AFileShorterThanAPageIsKeptAsideNotWrittenOver) {
    // The lengths are 1, 511 and 100 bytes: 511 is one short of SQLite's smallest page, and 100 is
    // a whole header's length that begins with the right words.
    for (const std::string& bytes : {std::string("x"), std::string(511, '\0'), std::string("SQLite format 3") + std::string(85, '\0')}) {
        SCOPED_TRACE(bytes.size());
        WriteBytes(path, bytes);
        pf::Log::Clear();
        {
            KeyValueStore store(path);
            EXPECT_TRUE(store.SetInt("volume", 2));
        }
        ASSERT_EQ(BrokenFiles().size(), 1u);
        EXPECT_TRUE(ReadBytes(BrokenFiles()[0]) == bytes);
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_NE(ErrorLines()[0].find("too short to be a settings store (" + std::to_string(bytes.size()) + " bytes)"),
                  std::string::npos)
            << ErrorLines()[0];
        std::filesystem::remove(BrokenFiles()[0]);
        std::filesystem::remove(path);
    }
}

TEST_F(StoreRecovery, JournalBesideADamagedFileDoesNotReachTheFreshStore) {
    WriteBytes(path, "not a database at all, but long enough to have a header...............");
    // SQLite finds a rollback journal by its name beside the database and may play it back at the
    // next opening, so one left here could reach the new file under the same path.
    WriteBytes(path + "-journal", Noise(600));
    KeyValueStore store(path);
    ASSERT_TRUE(store.SetInt("k", 1));
    EXPECT_EQ(BrokenFiles().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    // Reopening makes the store read the file again. One key and still one error line in total
    // mean that nothing of the old journal got in and the second opening had nothing to report.
    store.Reopen();
    EXPECT_EQ(store.GetInt("k", 0), 1);
    EXPECT_EQ(store.Keys().size(), 1u);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(StoreRecovery, RepeatedDamageNeverOverwritesAnEarlierMovedAsideFile) {
    // The rounds can easily fall within the same second and so get the same time stamp; the names
    // must differ even then. The log is not cleared between rounds, hence three lines at the end.
    for (const char* junk : {"first junk file", "second junk file", "third junk file"}) {
        WriteBytes(path, junk);
        KeyValueStore store(path);
        EXPECT_TRUE(store.Keys().empty());
    }
    const std::vector<std::string> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 3u);
    for (const std::string& file : broken) EXPECT_TRUE(IsAsideName(file, path)) << file;
    std::vector<std::string> contents;
    for (const std::string& file : broken) contents.push_back(ReadBytes(file));
    // Sorted because the order in which the aside files are listed does not have to be the order
    // they were made in.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk file", "second junk file", "third junk file"}));
    EXPECT_EQ(ErrorLines().size(), 3u);
}

TEST_F(StoreRecovery, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of no bytes for a new database and nothing can be lost from it, while a
    // single byte, as in the test of short files, is already kept aside.
    WriteBytes(path, "");
    KeyValueStore store(path);
    EXPECT_TRUE(store.SetFloat("volume", 0.5f));
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_TRUE(ErrorLines().empty());
    store.Reopen();
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.5f);
}

TEST_F(StoreRecovery, DamageFoundAfterOpeningIsHandledTheSameWay) {
    KeyValueStore store(path);
    for (int i = 0; i < 40; ++i) store.SetString("key " + std::to_string(i), std::string(1000, 'q'));
    ASSERT_TRUE(ErrorLines().empty());
    // Overwrite the table's root page behind the open store, and bump the header's
    // change counter so it drops its cached pages.
    std::string bytes = ReadBytes(path);
    // The table's root is page 2 here, bytes 4096 to 8191.
    bytes.replace(kPage, kPage, std::string(kPage, '\x5a'));
    // The counter fills bytes 24 to 27, high byte first, so this is its low byte. It need only
    // differ from the value the store remembers, so a wrap from 255 to 0 would do as well.
    bytes[27] = char(bytes[27] + 1);
    {
        // Opening for both reading and writing keeps the file and does not empty it, so the
        // store's open handle sees the new bytes. The block closes the stream, and so flushes it,
        // before the store is used again.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // The call that runs into the damage must itself succeed, with its value ending up in the
    // fresh file.
    EXPECT_TRUE(store.SetInt("volume", 7));
    // Later reads and writes go to the fresh file, which holds the rows of the leaves
    // (the root held a few, lost with it) and nothing else of the damaged file.
    EXPECT_EQ(store.GetInt("volume", 0), 7);
    std::vector<std::string> keys = store.Keys();
    // Written by this test and not salvaged, so it must not count towards the number in the error
    // line.
    std::erase(keys, "volume");
    EXPECT_GT(keys.size(), 20u);
    EXPECT_LT(keys.size(), 40u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(IsRealStoreKey(key)) << key;
        EXPECT_EQ(store.GetString(key, ""), std::string(1000, 'q')) << key;
    }
    ASSERT_EQ(BrokenFiles().size(), 1u);
    EXPECT_TRUE(ReadBytes(BrokenFiles()[0]) == bytes);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; moved aside to " + BrokenFiles()[0] + ", " + std::to_string(keys.size()) +
                                    " readable settings copied from it into the fresh store"))
        << errors[0];
}

TEST_F(StoreRecovery, UnusablePathFallsBackToMemoryAndSaysSo) {
    WriteBytes((dir / "plain-file").string(), "a file where a folder should be");
    // A path that runs through a plain file cannot be opened or created by any user, root
    // included, so this needs no change of permissions.
    const std::string impossible = (dir / "plain-file" / "settings.db").string();
    KeyValueStore store(impossible);
    EXPECT_FALSE(store.IsOnDisk());
    EXPECT_TRUE(store.SetInt("volume", 4));
    EXPECT_EQ(store.GetInt("volume", 0), 4);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"volume"});

    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("settings store " + impossible + ": ")) << errors[0];
    EXPECT_NE(errors[0].find("in-memory"), std::string::npos) << errors[0];
    EXPECT_EQ(ReadBytes((dir / "plain-file").string()), "a file where a folder should be");

    // Nothing lasts: a reopen starts from an empty memory store again.
    store.Reopen();
    EXPECT_EQ(store.GetInt("volume", 0), 0);
}

TEST_F(StoreRecovery, ReadOnlyFileIsReadIntoMemoryAndLeftUntouched) {
    // Root may write in spite of the permission bits, so the store would open the file for writing
    // and the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    KeyValueStore(path).SetInt("volume", 6);
    const std::string before = ReadBytes(path);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read);
    // Without write permission on the folder no journal can be made and no file renamed or added;
    // the execute bit stays so that the file can still be reached.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.GetInt("volume", 0), 6);
        EXPECT_FALSE(store.IsOnDisk());
        EXPECT_TRUE(store.SetInt("volume", 9));
        // The new value lives in memory alone: the comparison with the earlier bytes further down
        // shows that the file did not change.
        EXPECT_EQ(store.GetInt("volume", 0), 9);
    }
    // The checks in the block above are all EXPECTs, which do not leave the test, so the
    // permissions are given back even if one fails. Until then nothing in the folder can be
    // deleted.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_TRUE(BrokenFiles().empty());
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
}

} // namespace
