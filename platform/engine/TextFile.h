#pragma once
// Reading a text file of the game's (a script, a packaged resource) that may have been
// swapped for something else: a folder, a device such as /dev/zero, a pipe, or a file
// far bigger than any the game writes. Each is refused with a reason instead of being
// read as if it were text.
#include <cstdint>
#include <string>

namespace pf {

// Why `path` cannot be read as a text of at most maxBytes ("is a folder, not a
// file", "is 62914560 bytes, more than the 4194304 allowed", ...), or "" if it can.
// Links are followed.
std::string TextFileProblem(const std::string& path, std::uintmax_t maxBytes);

// The whole file, after TextFileProblem; also refuses a file that grows past
// maxBytes while it is read. False with the reason in `error`.
bool ReadTextFile(const std::string& path, std::uintmax_t maxBytes, std::string* text, std::string* error);

} // namespace pf
