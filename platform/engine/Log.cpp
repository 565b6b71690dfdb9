/*
 * Turns each message into one printable line and, holding one mutex, hands it to the log file if
 * one is set, to stderr if echo is on, and to a list in memory. Info and error lines meet in
 * Write, which escapes the text first, so searches see the escaped form, without the "error: "
 * prefix. The shared state is a function-local static, built on first use.
 */
#include "platform/engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/engine/PrintableText.h"

namespace pf {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
    size_t maxKept = 20000;
    std::FILE* file = nullptr;
    std::string filePath;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
    LogState& s = State();
    const std::string text = PrintableText(raw);
    std::lock_guard<std::mutex> hold(s.mutex);
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    // The file first: a line seen on stderr is then already safe in the file.
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, text.c_str());
        std::fflush(s.file);
    }
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    // Dropping half at once spares the vector a shift on each write: at the default 20000, 10000
    // lines go and 10001 remain after the push.
    if (s.lines.size() >= s.maxKept) {
        // Keep the newest half: scripts look for recent lines, and the start of the
        // run is already on stderr.
        s.lines.erase(s.lines.begin(), s.lines.begin() + long(s.lines.size() / 2));
    }
    s.lines.push_back({level, text});
}

std::vector<LogLine> Log::Lines() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().lines;
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts lines, not occurrences: text found twice in one line adds 1, and empty text matches each
// kept line.
int Log::Count(std::string_view text) {
    std::lock_guard<std::mutex> hold(State().mutex);
    int n = 0;
    for (const LogLine& line : State().lines) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

void Log::Clear() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().lines.clear();
}
void Log::SetMaxKept(size_t lines) {
    std::lock_guard<std::mutex> hold(State().mutex);
    // 2 is the least that halving can hold: at a limit of 1, 1 / 2 drops nothing and the list
    // would reach 2.
    State().maxKept = lines < 2 ? 2 : lines;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

bool Log::SetFile(const std::string& path, std::string* error) {
    LogState& s = State();
    std::lock_guard<std::mutex> hold(s.mutex);
    // The old file is closed before the new one is opened, so a failed open leaves no file set.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        if (error) *error = "cannot write the log " + PrintableText(path) + ": " + std::strerror(errno);
        return false;
    }
    s.filePath = path;
    return true;
}

const std::string& Log::FilePath() { return State().filePath; }

} // namespace pf
