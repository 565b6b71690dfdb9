// Every test process keeps its saves and settings in a fresh temporary folder, so no
// test reads or writes the data of the person running it. Tests that need a folder
// of their own still set one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Paths.h"
#include "platform/store/KeyValueStore.h"

namespace {

class TestDataDir : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubeclaw-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        pf::Paths::SetDataDir(dir_);
        pf::KeyValueStore::Default().Reopen();
    }
    void TearDown() override {
        pf::KeyValueStore::Default().Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

const ::testing::Environment* const g_dataDir = ::testing::AddGlobalTestEnvironment(new TestDataDir);

} // namespace
