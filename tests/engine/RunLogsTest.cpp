/*
 * Checks the log files kept per run. RunLogs::Start prepares the folder, thins out older runs and
 * returns a path for the new one, while pf::Log writes its lines to whichever file SetFile names.
 * The log's file and echo setting are shared by the process, so TearDown puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RunLogs.h"

namespace fs = std::filesystem;

namespace {

class RunLogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubeclaw-runlogs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Detaches the log before the folder goes, so that later tests do not keep logging to a
        // deleted file.
        pf::Log::SetFile("", nullptr);
        pf::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The logs folder must exist already: the stream does not create it and would fail without a
    // word.
    void Touch(const std::string& name) { std::ofstream(dir_ / "logs" / name) << "old\n"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "logs")) names.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(RunLogsTest, KeepsTheTwoNewestBesideTheNewRunAndLeavesOtherFilesAlone) {
    fs::create_directories(dir_ / "logs");
    // The names are listed out of date order, so keeping the right two cannot come from the order
    // in which the files were made.
    for (const char* name : {"run-20250101-000000-000-0000007.log", "run-20261224-120000-000-0000009.log",
                             "run-20240101-000000-000-0000001.log", "run-20261225-080000-500-0000002.log",
                             "notes.txt"}) {
        Touch(name);
    }
    std::string error;
    const std::string path = pf::RunLogs::Start((dir_ / "logs").string(), 3, &error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_EQ(fs::path(path).parent_path(), dir_ / "logs");
    EXPECT_TRUE(pf::RunLogs::IsRunLogName(fs::path(path).filename().string())) << path;
    EXPECT_GT(fs::path(path).filename().string(), "run-20261225-080000-500-0000002.log");  // names sort by age
    // With a limit of 3, the new run takes one place and two old ones stay, so the 2024 and 2025
    // files go. The new file is not in the list: Start has only returned its path, and nothing has
    // created it yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.txt", "run-20261224-120000-000-0000009.log",
                                                 "run-20261225-080000-500-0000002.log"}));
}

TEST_F(RunLogsTest, MakesTheFolderOrSaysWhyNot) {
    std::string error;
    EXPECT_FALSE(pf::RunLogs::Start((dir_ / "logs").string(), 3, &error).empty()) << error;
    EXPECT_TRUE(fs::is_directory(dir_ / "logs"));
    // A plain file where a parent folder is needed makes the creation fail even for root, whom
    // folder permissions would not stop.
    std::ofstream(dir_ / "file") << "x";
    EXPECT_EQ(pf::RunLogs::Start((dir_ / "file" / "logs").string(), 3, &error), "");
    EXPECT_NE(error.find("cannot make the log folder"), std::string::npos) << error;
}

// Each line is in the file as soon as it is logged, before the file is closed, so a
// run that crashes keeps it; bytes a terminal would act on are escaped there too.
TEST_F(RunLogsTest, EveryLineIsInTheFileAtOnce) {
    const std::string path = (dir_ / "run.log").string();
    std::string error;
    ASSERT_TRUE(pf::Log::SetFile(path, &error)) << error;
    EXPECT_EQ(pf::Log::FilePath(), path);
    pf::Log::SetEcho(false);
    pf::Log::Info("first");
    EXPECT_EQ(Read(path), "first\n");
    // The line break inside the message is escaped and only the closing one is real, so one call
    // stays one line in the file.
    pf::Log::Error("second\nline\x1b[2J");
    EXPECT_EQ(Read(path), "first\nerror: second\\x0aline\\x1b[2J\n");
    // An empty path detaches the log and counts as success; the next line must leave the file
    // unchanged.
    ASSERT_TRUE(pf::Log::SetFile("", &error));
    EXPECT_EQ(pf::Log::FilePath(), "");
    pf::Log::Info("not in the file");
    EXPECT_EQ(Read(path), "first\nerror: second\\x0aline\\x1b[2J\n");
    // SetFile does not make missing folders, so a path below "no/such" has to fail.
    EXPECT_FALSE(pf::Log::SetFile((dir_ / "no" / "such" / "run.log").string(), &error));
    EXPECT_NE(error.find("cannot write the log"), std::string::npos) << error;
}

} // namespace
