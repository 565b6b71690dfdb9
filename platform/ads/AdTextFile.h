#pragma once
// Reading the small text files of the ads folder. They are ours, but a broken or
// swapped file must not make the game read megabytes or stop: the size is capped.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

inline constexpr size_t kMaxAdFileBytes = 64 * 1024;

// False, with *error saying why ("cannot be read"), when the file cannot be read or
// is too big.
bool ReadAdTextFile(const std::string& path, std::string* text, std::string* error);

// The lines of `text` without their line ends ("\n" or "\r\n").
std::vector<std::string_view> SplitAdLines(std::string_view text);
std::string_view TrimAdText(std::string_view text);
// No control characters (tabs, escapes, NUL) that would garble a log line or a label.
bool IsPlainAdText(std::string_view text);

} // namespace pf
