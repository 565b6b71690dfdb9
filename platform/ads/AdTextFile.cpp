/*
 * Reads a whole file under a size cap and offers the text helpers for its lines. Splitting and
 * trimming return views into the caller's text, which must outlive them.
 */
#include "platform/ads/AdTextFile.h"

#include <fstream>
#include <sstream>

namespace pf {

bool ReadAdTextFile(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot be read";
        return false;
    }
    // One byte past the cap tells a file that is too big from one that just fits.
    std::string data(kMaxAdFileBytes + 1, '\0');
    in.read(data.data(), std::streamsize(data.size()));
    // A file shorter than the buffer sets the stream's fail and end flags, which is the normal
    // case; gcount gives the real length, and only bad() counts as an error.
    data.resize(size_t(in.gcount()));
    if (in.bad()) {
        *error = "cannot be read";
        return false;
    }
    if (data.size() > kMaxAdFileBytes) {
        *error = "is bigger than " + std::to_string(kMaxAdFileBytes) + " bytes";
        return false;
    }
    *text = std::move(data);
    return true;
}

std::vector<std::string_view> SplitAdLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view TrimAdText(std::string_view text) {
    const char* kSpace = " \t";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

bool IsPlainAdText(std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly count as
        // below 0x20.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

} // namespace pf
