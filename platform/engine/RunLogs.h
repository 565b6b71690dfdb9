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

    // Whether `name` is a file name that Start gives.
    static bool IsRunLogName(const std::string& name);
};

} // namespace pf
