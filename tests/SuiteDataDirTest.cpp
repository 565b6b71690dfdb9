// The suite never reaches the data folder of the person running it: not through the
// game's fall-back for an unset folder, not through SDL's per-user folder, and every
// test starts in the suite's own folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Paths.h"
#include "platform/store/KeyValueStore.h"
#include "tests/SuiteDataDir.h"

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

TEST(SuiteDataDir, EveryTestStartsInTheSuitesOwnFolder) {
    ASSERT_FALSE(suite::Root().empty());
    EXPECT_EQ(pf::Paths::DataDir(), suite::DataDir());
    EXPECT_EQ(pf::KeyValueStore::Default().Path(), pf::Paths::Join(suite::DataDir(), "settings.db"));
    EXPECT_FALSE(suite::IsUserDataPath(suite::DataDir()));
}

TEST(SuiteDataDir, AnUnsetFolderAndTheHomeFoldersResolveInsideTheSuite) {
    pf::Paths::SetDataDir(std::string());
    const std::string fallback = pf::Paths::DataDir();
    const std::string store = pf::KeyValueStore::Default().Path();
    suite::UseSuiteDataDir();
    EXPECT_TRUE(StartsWith(fallback, suite::Root() + "/")) << fallback;
    EXPECT_FALSE(suite::IsUserDataPath(fallback)) << fallback;
    EXPECT_TRUE(StartsWith(store, suite::Root() + "/")) << store;

    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        const char* v = std::getenv(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_TRUE(StartsWith(v, suite::Root() + "/")) << name << "=" << v;
    }
    char* pref = SDL_GetPrefPath("cubeclaw", "cubeclaw");
    ASSERT_NE(pref, nullptr);
    const std::string sdlFolder = pref;
    SDL_free(pref);
    EXPECT_TRUE(StartsWith(sdlFolder, suite::Root() + "/")) << sdlFolder;
    EXPECT_FALSE(suite::IsUserDataPath(sdlFolder)) << sdlFolder;
}

} // namespace
