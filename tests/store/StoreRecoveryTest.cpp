#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <functional>

#include "platform/store/KeyValueStore.h"
#include "tests/store/StoreTestDir.h"

using pf::KeyValueStore;

namespace {

constexpr size_t kPage = 4096;  // SQLite's default page size

// A real store of several pages, as bytes.
std::string RealStoreBytes(const std::string& file) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 40; ++i) store.SetString("key " + std::to_string(i), std::string(1000, char('a' + i % 26)));
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// <path>.broken-YYYYMMDD-HHMMSS, maybe with -N after it.
bool IsAsideName(const std::string& name, const std::string& path) {
    const std::string head = path + ".broken-";
    if (!name.starts_with(head)) return false;
    const std::string stamp = name.substr(head.size());
    auto digits = [&](size_t from, size_t count) {
        if (stamp.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
        }
        return true;
    };
    if (!digits(0, 8) || stamp.size() < 15 || stamp[8] != '-' || !digits(9, 6)) return false;
    if (stamp.size() == 15) return true;
    return stamp[15] == '-' && stamp.size() > 16 && digits(16, stamp.size() - 16);
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string& scratch)> bytes;
};

std::vector<Damage> Damages() {
    return {
        {"text", [](auto&) { return std::string("volume=0.8\n_RecentSaveDataIndex=2\n"); }},
        {"noise", [](auto&) { return Noise(3 * kPage + 17); }},
        {"header fragment", [](auto& s) { return RealStoreBytes(s).substr(0, 60); }},
        {"cut mid page", [](auto& s) { std::string b = RealStoreBytes(s); return b.substr(0, b.size() / 2 + 123); }},
        {"cut at page", [](auto& s) { return RealStoreBytes(s).substr(0, 2 * kPage); }},
        {"page overwritten",
         [](auto& s) {
             std::string b = RealStoreBytes(s);
             b.replace(2 * kPage, kPage, std::string(kPage, '\x5a'));  // page 3: a b-tree page
             return b;
         }},
        {"foreign database", [](auto& s) { return SqliteBytes(s, "CREATE TABLE scores (name TEXT, points INT);"); }},
        {"newer layout",
         [](auto& s) {
             RealStoreBytes(s);
             return SqliteBytes(s, "PRAGMA user_version = 7;");
         }},
    };
}

using StoreRecovery = StoreTestDir;

TEST_F(StoreRecovery, DamagedFileIsMovedAsideWholeAndTheStoreStartsEmpty) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        const std::string original = damage.bytes((dir / "scratch.db").string());
        std::filesystem::remove(dir / "scratch.db");
        ASSERT_FALSE(original.empty());
        WriteBytes(path, original);
        pf::Log::Clear();

        KeyValueStore store(path);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetString("key 1", "default"), "default");
        EXPECT_TRUE(store.IsOnDisk());

        const std::vector<std::string> broken = BrokenFiles();
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_TRUE(IsAsideName(broken[0], path)) << broken[0];
        EXPECT_TRUE(ReadBytes(broken[0]) == original);

        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        const std::string head = "settings store " + path + ": ";
        const std::string tail = "; moved aside to " + broken[0] + ", starting with defaults";
        EXPECT_TRUE(errors[0].starts_with(head)) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(tail)) << errors[0];
        EXPECT_GT(errors[0].size(), head.size() + tail.size()) << "says what was wrong";

        // The fresh file is a working store that lasts.
        EXPECT_TRUE(store.SetInt("volume", 3));
        store.Close();
        pf::Log::Clear();
        KeyValueStore again(path);
        EXPECT_EQ(again.GetInt("volume", 0), 3);
        EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
        again.Close();
        std::filesystem::remove(broken[0]);
    }
}

TEST_F(StoreRecovery, JournalBesideADamagedFileDoesNotReachTheFreshStore) {
    WriteBytes(path, "not a database at all, but long enough to have a header...............");
    WriteBytes(path + "-journal", Noise(600));
    KeyValueStore store(path);
    ASSERT_TRUE(store.SetInt("k", 1));
    EXPECT_EQ(BrokenFiles().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    store.Reopen();
    EXPECT_EQ(store.GetInt("k", 0), 1);
    EXPECT_EQ(store.Keys().size(), 1u);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(StoreRecovery, RepeatedDamageNeverOverwritesAnEarlierMovedAsideFile) {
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
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk file", "second junk file", "third junk file"}));
    EXPECT_EQ(ErrorLines().size(), 3u);
}

TEST_F(StoreRecovery, EmptyFileIsAFreshStoreNotDamage) {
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
    bytes.replace(kPage, kPage, std::string(kPage, '\x5a'));
    bytes[27] = char(bytes[27] + 1);
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }
    EXPECT_TRUE(store.SetInt("volume", 7));
    // Later reads and writes go to the fresh file; no key of the damaged one is left.
    EXPECT_EQ(store.GetInt("volume", 0), 7);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"volume"});
    ASSERT_EQ(BrokenFiles().size(), 1u);
    EXPECT_TRUE(ReadBytes(BrokenFiles()[0]) == bytes);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; moved aside to " + BrokenFiles()[0] + ", starting with defaults")) << errors[0];
}

TEST_F(StoreRecovery, UnusablePathFallsBackToMemoryAndSaysSo) {
    WriteBytes((dir / "plain-file").string(), "a file where a folder should be");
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
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    KeyValueStore(path).SetInt("volume", 6);
    const std::string before = ReadBytes(path);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.GetInt("volume", 0), 6);
        EXPECT_FALSE(store.IsOnDisk());
        EXPECT_TRUE(store.SetInt("volume", 9));
        EXPECT_EQ(store.GetInt("volume", 0), 9);
    }
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_TRUE(BrokenFiles().empty());
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
}

} // namespace
