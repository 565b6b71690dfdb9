#pragma once
// Breaks a text into lines that each fit `width` pixels in the GUI font at `sizePx`:
// at spaces where it can, and inside a word that is wider than the whole line (a
// file name, a path), after a '/', '-', '_' or '.' where one falls late enough in
// the line, else between any two characters. The text's own line breaks stay.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

std::vector<std::string> BreakIntoLines(std::string_view text, float width, float sizePx);

} // namespace pf
