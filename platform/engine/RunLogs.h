#pragma once
// One log file per run in a folder of its own, keeping only the newest few, so that a
// player can send the log of the run that went wrong and the folder never grows.
#include <string>

namespace pf {

class RunLogs {
public:
    // Creates `dir` if needed, deletes the oldest run logs in it until at most keep - 1
    // remain, and returns the path for this run's log: "run-<UTC date>-<time>-<ms>-<pid>.log",
    // so that names sort by age. Other files in `dir` are left alone. "" with the
    // reason in `error` when the folder cannot be made.
    static std::string Start(const std::string& dir, int keep, std::string* error);

    // The note a start refused before it could lock the data folder leaves in `dir`,
    // outside the run logs so that it never trims them: one file, each refusal
    // replacing the last. Its path, or "" with the reason in `error`.
    static constexpr const char* kRefusalName = "refused-start.log";
    static std::string WriteRefusal(const std::string& dir, const std::string& text, std::string* error);

    // Whether `name` is a file name that Start gives.
    static bool IsRunLogName(const std::string& name);
};

} // namespace pf
