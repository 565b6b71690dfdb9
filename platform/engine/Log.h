#pragma once
// The game's log: info and error lines, echoed to stderr, written to a file if one is
// set and kept in memory so that tests and scripts can ask what was written. A line
// may quote bytes read from a file: every byte a terminal would act on (a line
// break, an escape) is written as \xNN, so one call is always one plain line. Any
// thread may write (a host run beside the game logs from its own); lines stay whole.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // A copy of the lines kept since the last Clear(); capped so a long run cannot grow
    // without bound.
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void Clear();
    static void SetEcho(bool echo);
    // How many lines Lines() keeps (20000 unless set); a long-running host keeps fewer.
    static void SetMaxKept(size_t lines);

    // From now on also appends every line to the file at `path`, flushed at each line
    // so that a crash keeps all that came before it. False, with the reason in
    // `error`, if it cannot be opened. An empty path stops writing to a file.
    static bool SetFile(const std::string& path, std::string* error);
    // The file lines go to, or "".
    static const std::string& FilePath();

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace pf
