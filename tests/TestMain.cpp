// The test binary's main: every process runs with a home and a data folder of its
// own (see SuiteDataDir.h), set up before Google Test starts and removed at exit.
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/GameHouseAds.h"
#include "platform/engine/Paths.h"
#include "platform/store/KeyValueStore.h"
#include "tests/SuiteDataDir.h"

namespace fs = std::filesystem;

namespace {

struct SuiteFolders {
    std::string root;
    std::string data;
    std::vector<std::string> userData;  // what the game would have used for this person
};

SuiteFolders& Folders() {
    static SuiteFolders f;
    return f;
}

bool Inside(const std::string& path, const std::string& dir) {
    if (dir.empty()) return false;
    const fs::path p = fs::path(path).lexically_normal();
    const fs::path d = fs::path(dir).lexically_normal();
    auto [end, _] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    return end == d.end();
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The person's folders, taken before HOME is replaced: the game's own fall-back and
// SDL's per-user folder, from the environment and from the password database.
std::vector<std::string> UserDataFolders() {
    std::vector<std::string> homes{Env("HOME")};
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homes.emplace_back(pw->pw_dir);
    std::vector<std::string> out;
    for (const std::string& h : homes) {
        if (!h.empty() && h != "/") out.push_back(h + "/.local/share/cubeclaw");
    }
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) out.push_back(xdg + "/cubeclaw");
    return out;
}

bool MakeSuiteFolders() {
    SuiteFolders& f = Folders();
    f.userData = UserDataFolders();
    std::string pattern = (fs::temp_directory_path() / "cubeclaw-tests-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    f.root = pattern;
    const std::string home = f.root + "/home";
    f.data = f.root + "/data";
    std::error_code ec;
    for (const char* sub : {"/.local/share", "/.config", "/.cache"}) fs::create_directories(home + sub, ec);
    fs::create_directories(f.data, ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    pf::Paths::SetDataDir(f.data);
    pf::KeyValueStore::Default().Close();
    return !ec;
}

// After every test: the data folder and the store must be the suite's. A test that
// left them elsewhere fails here, and the next test starts in the suite's folder.
class DataDirCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string home = Env("HOME");
        if (!Inside(home, suite::Root())) ADD_FAILURE() << "HOME was changed to " << home << " by the test";
        const std::string dir = pf::Paths::DataDir();
        const std::string store = pf::KeyValueStore::Default().Path();
        for (const std::string& p : {dir, store}) {
            if (suite::IsUserDataPath(p) || !Inside(p, suite::Root()))
                ADD_FAILURE() << "the test left the data folder at " << p
                              << ", outside the suite's own " << suite::Root()
                              << " (put it back with suite::UseSuiteDataDir())";
        }
        suite::UseSuiteDataDir();
    }
};

} // namespace

namespace suite {

const std::string& Root() { return Folders().root; }
const std::string& DataDir() { return Folders().data; }

bool IsUserDataPath(const std::string& path) {
    for (const std::string& u : Folders().userData) {
        if (Inside(path, u)) return true;
    }
    return false;
}

void UseSuiteDataDir() {
    pf::KeyValueStore::Default().Close();
    pf::Paths::SetDataDir(DataDir());
}

} // namespace suite

int main(int argc, char** argv) {
    if (!MakeSuiteFolders()) {
        std::fprintf(stderr, "cubeclaw-tests: cannot make a scratch folder under %s\n",
                     fs::temp_directory_path().c_str());
        return 1;
    }
    RegisterGameHouseAds();  // as the game does at start-up
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataDirCheck);
    const int code = RUN_ALL_TESTS();
    pf::KeyValueStore::Default().Close();
    std::error_code ec;
    fs::remove_all(Folders().root, ec);
    return code;
}
