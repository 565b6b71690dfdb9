// One game a data folder: the lock is exclusive while held, says why it is refused,
// and is free again once its holder lets go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/FolderLock.h"

namespace fs = std::filesystem;
using pf::FolderLock;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubeclaw-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const std::string folder = (dir / "data").string();
    std::string why;
    FolderLock first;
    ASSERT_EQ(first.Take(folder, &why), FolderLock::Result::Held) << why;
    EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";

    // flock locks belong to an open file, so a second one in this process conflicts
    // as another game's would.
    FolderLock second;
    EXPECT_EQ(second.Take(folder, &why), FolderLock::Result::InUse);
    EXPECT_EQ(why, "the folder " + folder + " is in use by another running game");
    EXPECT_FALSE(second.held());

    FolderLock moved = std::move(first);
    EXPECT_EQ(second.Take(folder, &why), FolderLock::Result::InUse) << "a move keeps the lock";
    moved = FolderLock();
    EXPECT_EQ(second.Take(folder, &why), FolderLock::Result::Held) << why;
    EXPECT_TRUE(second.held());
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockFileFailsWithTheReason) {
    std::ofstream(dir / "plain-file") << "a file where the folder goes";
    std::string why;
    FolderLock lock;
    EXPECT_EQ(lock.Take((dir / "plain-file").string(), &why), FolderLock::Result::Failed);
    EXPECT_NE(why.find("cannot open " + (dir / "plain-file" / FolderLock::kFileName).string()), std::string::npos) << why;
    EXPECT_FALSE(lock.held());
}

} // namespace
