/*
 * Gives each test its own folder on disk and a quiet, empty log, and undoes both afterwards. The
 * log is shared by the whole process, so ErrorLines reports whatever was logged since the last
 * Clear, by any store.
 */
#pragma once
// A fresh temporary folder per test with a settings.db path in it, and the helpers the
// store tests share: raw bytes in and out, moved-aside files, the log's error lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

class StoreTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubeclaw-store-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, which is why pattern is not const and is
        // only used as the folder name after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "settings.db").string();
        pf::Log::SetEcho(false);
        pf::Log::Clear();
    }

    void TearDown() override {
        pf::Log::SetEcho(true);
        // With an error code a failed cleanup is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static std::string ReadBytes(const std::string& file) {
        // A file that is missing or cannot be opened reads as an empty string, not as an error.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // settings.db.broken-* files, without the journals moved along with them.
    std::vector<std::string> BrokenFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.broken-") && !name.ends_with("-journal")) {
                found.push_back(entry.path().string());
            }
        }
        // Directory iteration has no fixed order; sorting gives tests a stable index.
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        for (const pf::LogLine& line : pf::Log::Lines()) {
            if (line.level == pf::LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }

    std::filesystem::path dir;
    std::string path;
};
