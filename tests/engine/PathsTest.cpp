// Where the game looks for its data folder and its resources, and the move of an
// older build's data folder up into the current one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/engine/FolderLock.h"
#include "platform/engine/LegacyDataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace fs = std::filesystem;
using pf::LegacyDataDir;
using pf::Paths;

namespace {

// Sets (or, given nothing, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // The name is kept as a bare pointer, so it must outlive the object; the tests pass string
    // literals. The old value is copied into a string before setenv runs, because setenv may
    // invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An old value of "" is still a value and is put back as "", while a variable that did not
        // exist is removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeElseTheHomeFolder) {
    struct Case {
        std::optional<std::string> xdg;
        std::string want;
    };
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/cubeclaw"},
        {"/xdg/data/", "/xdg/data/cubeclaw"},
        {std::nullopt, "/home/p/.local/share/cubeclaw"},
        {"", "/home/p/.local/share/cubeclaw"},
        // The convention: a relative path in the variable is to be ignored.
        {"relative/data", "/home/p/.local/share/cubeclaw"},
    };
    ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        // Made anew for each row and undone at the end of it, so no row sees the value of the one
        // before. HOME stays fixed for the whole loop.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // Both sides are compared as paths and the result is normalized, so a doubled slash from
        // the "/xdg/data/" row, as in /xdg/data//cubeclaw, would still match.
        EXPECT_EQ(fs::path(Paths::DefaultDataDir()).lexically_normal(), fs::path(c.want))
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
    }
}

// Without a usable HOME the folder comes from the user database, never from the
// working folder.
TEST(DataDirTest, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_dir || user->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home in the user database";
    const fs::path want = fs::path(user->pw_dir) / ".local/share/cubeclaw";
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    for (std::optional<std::string> home : {std::optional<std::string>(), std::optional<std::string>(""),
                                            std::optional<std::string>("relative/home")}) {
        ScopedEnv env("HOME", home);
        EXPECT_EQ(fs::path(Paths::DefaultDataDir()).lexically_normal(), want) << "HOME=" << home.value_or("(unset)");
    }
}

TEST(AssetsPlacesTest, BesideTheExecutableThenItsShareFolderThenTheVariable) {
    ScopedEnv env("CUBECLAW_ASSETS", "/somewhere/assets");
    // The expected places are worked out from the running test binary: for /b/bin/tests they are
    // /b/bin/assets and /b/share/cubeclaw. The link under /proc ties this test to Linux.
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    const std::vector<std::string> want = {(exeDir / "assets").string(),
                                           (exeDir.parent_path() / "share" / "cubeclaw").string(),
                                           "/somewhere/assets"};
    EXPECT_EQ(Paths::AssetsPlaces(), want);
}

TEST(AssetsPlacesTest, WithoutTheVariableThereIsNoFurtherPlace) {
    ScopedEnv env("CUBECLAW_ASSETS", std::nullopt);
    const std::vector<std::string> places = Paths::AssetsPlaces();
    ASSERT_EQ(places.size(), 2u);
    // Above all, never the source tree the build came from.
    for (const std::string& p : places) EXPECT_NE(fs::path(p), fs::path(CUBECLAW_SOURCE_DIR) / "assets");
}

// Gives each test a new temporary data folder with a filled older folder at the place PathIn
// names. The two settings files and slot1 lie at its top, so a test can clash with one entry and
// watch the others.
class LegacyDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubeclaw-paths-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern must be a
        // writable string and dir can be set only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        old = LegacyDataDir::PathIn(dir.string());
        // Makes the older folder and slot1 together; Write creates no folders, so this has to come
        // first.
        fs::create_directories(old / "slot1");
        Write(old / "settings.db", "store");
        Write(old / "settings.db-wal", "journal");
        Write(old / "slot1" / "world.dat", "world");
        pf::Log::SetEcho(false);
        // The log is shared by the whole process. Emptying it here means that the last line a test
        // finds was not left by an earlier test.
        pf::Log::Clear();
    }
    void TearDown() override {
        pf::Log::SetEcho(true);
        std::error_code ec;
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the next step reads or moves it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A file that cannot be opened reads as "", so a match with non-empty text also shows that the
    // file is there.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir;
    fs::path old;
};

TEST_F(LegacyDataDirTest, MovesEverythingUpAndRemovesTheOlderFolder) {
    // Three is the number of entries directly in the older folder and also the number of files in
    // it, so this value alone does not show which of the two is counted.
    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 3);
    EXPECT_EQ(Read(dir / "settings.db"), "store");
    EXPECT_EQ(Read(dir / "settings.db-wal"), "journal");
    EXPECT_EQ(Read(dir / "slot1" / "world.dat"), "world");
    EXPECT_FALSE(fs::exists(old));
}

// What a newer build leaves in the data folder (its lock file, its run logs) is no
// clash: folders in both are merged, the older lock file goes.
TEST_F(LegacyDataDirTest, MergesIntoFoldersANewerBuildLeftAndDropsTheOlderLock) {
    fs::create_directories(dir / "logs");
    fs::create_directories(old / "logs");
    Write(dir / pf::FolderLock::kFileName, "");
    Write(dir / "logs" / "run-2.log", "newer");
    Write(old / pf::FolderLock::kFileName, "");
    Write(old / "logs" / "run-1.log", "older");
    pf::FolderLock ours;
    std::string why;
    ASSERT_EQ(ours.Take(dir.string(), &why), pf::FolderLock::Result::Held) << why;

    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 4);
    EXPECT_EQ(Read(dir / "settings.db"), "store");
    EXPECT_EQ(Read(dir / "slot1" / "world.dat"), "world");
    EXPECT_EQ(Read(dir / "logs" / "run-1.log"), "older");
    EXPECT_EQ(Read(dir / "logs" / "run-2.log"), "newer");
    EXPECT_FALSE(fs::exists(old)) << "the older folder goes once empty";
    EXPECT_TRUE(pf::Log::Contains("data directory: moved 4 entries up from " + old.string()));
}

// A file already in the data folder is never replaced; the older copy stays, and so
// does the folder holding it.
TEST_F(LegacyDataDirTest, AFileInBothStaysInTheOlderFolder) {
    fs::create_directories(dir / "screenshots");
    fs::create_directories(old / "screenshots");
    Write(dir / "screenshots" / "a.png", "newer");
    Write(old / "screenshots" / "a.png", "older");
    Write(old / "screenshots" / "b.png", "only older");

    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 4);
    EXPECT_EQ(Read(dir / "screenshots" / "a.png"), "newer");
    EXPECT_EQ(Read(dir / "screenshots" / "b.png"), "only older");
    EXPECT_EQ(Read(old / "screenshots" / "a.png"), "older");
    EXPECT_EQ(Read(dir / "settings.db"), "store");
    EXPECT_TRUE(pf::Log::Contains((old / "screenshots" / "a.png").string() + " stays in the older folder: " +
                                  (dir / "screenshots" / "a.png").string() + " already exists"));
    EXPECT_TRUE(pf::Log::Contains("1 stayed there"));
}

// Two settings stores must never mix, and a slot's world belongs with the store that
// keeps its bookkeeping: with a store in the data folder, both stay; the rest moves.
TEST_F(LegacyDataDirTest, TheOlderStoreAndItsSlotsStayBesideANewerStore) {
    Write(dir / "settings.db", "newer store");
    fs::create_directories(old / "screenshots");
    Write(old / "screenshots" / "b.png", "picture");

    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 1);
    EXPECT_EQ(Read(dir / "settings.db"), "newer store");
    EXPECT_FALSE(fs::exists(dir / "settings.db-wal")) << "the journal stays with its store";
    EXPECT_FALSE(fs::exists(dir / "slot1"));
    EXPECT_EQ(Read(old / "settings.db"), "store");
    EXPECT_EQ(Read(old / "settings.db-wal"), "journal");
    EXPECT_EQ(Read(old / "slot1" / "world.dat"), "world");
    EXPECT_EQ(Read(dir / "screenshots" / "b.png"), "picture");
    EXPECT_TRUE(pf::Log::Contains("has a settings store of its own"));
}

TEST_F(LegacyDataDirTest, AnOlderGameStillRunningKeepsItsFolder) {
    pf::FolderLock olderGame;
    std::string why;
    ASSERT_EQ(olderGame.Take(old.string(), &why), pf::FolderLock::Result::Held) << why;
    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 0);
    EXPECT_FALSE(fs::exists(dir / "settings.db"));
    EXPECT_EQ(Read(old / "settings.db"), "store");
    EXPECT_TRUE(fs::exists(old / pf::FolderLock::kFileName));
    EXPECT_TRUE(pf::Log::Contains("is in use by another running game"));
}

TEST_F(LegacyDataDirTest, WithoutAnOlderFolderNothingHappens) {
    fs::remove_all(old);
    Write(dir / "settings.db", "store");
    EXPECT_EQ(LegacyDataDir::MoveUp(dir.string()), 0);
    EXPECT_EQ(Read(dir / "settings.db"), "store");
}

} // namespace
