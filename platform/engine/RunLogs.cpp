/*
 * Names, trims and recognises the per-run log files of one folder, and writes the single note of a
 * refused start. Age is judged by name alone: the name begins with the UTC time in fixed-width
 * fields, so a plain string sort puts the oldest first. Trimming touches only regular files whose
 * names pass the same prefix and suffix test.
 */
#include "platform/engine/RunLogs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/PrintableText.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

constexpr const char* kPrefix = "run-";
constexpr const char* kSuffix = ".log";

std::string NameForNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const long ms = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char name[64];
    // Zero padding keeps the sort right: 5 March 2024, 07:08:09.042 with pid 1234 gives
    // run-20240305-070809-042-0001234.log.
    std::snprintf(name, sizeof name, "%s%04d%02d%02d-%02d%02d%02d-%03ld-%07ld%s", kPrefix, utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms, long(getpid()), kSuffix);
    return name;
}

} // namespace

bool RunLogs::IsRunLogName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // The size test comes first so that the subtraction below cannot wrap; it also rejects a bare
    // "run-.log". What lies between the two ends is not checked.
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string RunLogs::Start(const std::string& dir, int keep, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        *error = "cannot make the log folder " + dir + (ec ? ": " + ec.message() : std::string(": not a folder"));
        return "";
    }
    std::vector<std::string> old;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsRunLogName(name) && it->is_regular_file(ec)) old.push_back(name);
    }
    std::sort(old.begin(), old.end());
    // One place is left for this run's own log, which is not created here. With keep 5 and 7 old
    // logs, remain is 4 and the first 3 go; a keep of 1 or less removes them all.
    const size_t remain = size_t(std::max(keep - 1, 0));
    for (size_t i = 0; i + remain < old.size(); ++i) fs::remove(fs::path(dir) / old[i], ec);
    return (fs::path(dir) / NameForNow()).string();
}

std::string RunLogs::WriteRefusal(const std::string& dir, const std::string& text, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = (fs::path(dir) / kRefusalName).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Line by line, each made printable: the text may quote a path with any bytes.
    for (size_t from = 0; out && from <= text.size();) {
        // Without a further newline, end becomes text.size() and from then passes it, ending the
        // loop. Empty text still writes one empty line.
        const size_t end = std::min(text.find('\n', from), text.size());
        out << PrintableText(std::string_view(text).substr(from, end - from)) << '\n';
        from = end + 1;
    }
    // Flushed before the check so that a write failing late, as on a full disk, is reported too.
    out.flush();
    if (!out) {
        *error = "cannot write " + path;
        return "";
    }
    return path;
}

} // namespace pf
