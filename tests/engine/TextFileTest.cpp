/*
 * Checks the guard in front of reading small text files. TextFileProblem gives the reason a path
 * is refused, or "" for a good one, and ReadTextFile must reach the same verdict and leave the
 * caller's text alone when it refuses. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/TextFile.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubeclaw-textfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Returns the path so that a table row can create its file in place.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir_;
};

struct Case {
    const char* what;
    std::string path;
    const char* problem;  // a part of the reason, or "" when the file is fine
};

TEST_F(TextFileTest, RefusesWhatIsNotASmallRegularFile) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    fs::create_directory_symlink(dir_ / "folder", dir_ / "link-to-folder");
    // The cap is 64 bytes, so 64 passes and 65 is refused. /dev/zero never ends, so it has to be
    // turned away by its kind and not by counting what is read.
    const Case cases[] = {
        {"small file", Write("ok.txt", "frames 1\n"), ""},
        {"exactly the cap", Write("cap.txt", std::string(64, 'x')), ""},
        {"one byte past the cap", Write("big.txt", std::string(65, 'x')), "is 65 bytes, more than the 64 allowed"},
        {"missing", (dir_ / "none.txt").string(), "does not exist"},
        {"folder", (dir_ / "folder").string(), "is a folder"},
        {"link to a folder", (dir_ / "link-to-folder").string(), "is a folder"},
        {"device", "/dev/zero", "not a regular file"},
        {"fifo", fifo, "not a regular file"},  // never opened: that would wait for a writer
    };
    for (const Case& c : cases) {
        const std::string problem = pf::TextFileProblem(c.path, 64);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        }
        // Starts with a marker, so a refused read that cleared or partly filled the text would
        // show.
        std::string text = "untouched", error;
        EXPECT_EQ(pf::ReadTextFile(c.path, 64, &text, &error), *c.problem == '\0') << c.what;
        if (*c.problem != '\0') {
            EXPECT_EQ(text, "untouched") << c.what;
        }
    }
}

TEST_F(TextFileTest, ReadsTheWholeFileByteForByte) {
    // The length is given because of the NUL: a, NUL, b, CR, LF and 0xff make 6 bytes. CR LF would
    // reveal line-end translation, and 0xff is never valid in UTF-8.
    const std::string bytes("a\0b\r\n\xff", 6);
    std::string text, error;
    ASSERT_TRUE(pf::ReadTextFile(Write("bytes.txt", bytes), 64, &text, &error)) << error;
    EXPECT_EQ(text, bytes);
}

} // namespace
