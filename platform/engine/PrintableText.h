#pragma once
// Text from a file (a map part, a script, a save) may hold any bytes. Written raw to
// a terminal or a log, control bytes could move the cursor, clear the screen or
// split one line into several, so such text is escaped before it is shown.
#include <string>
#include <string_view>

namespace pf {

// `text` with every control byte (C0, DEL and the C1 range of UTF-8) and every byte
// that is not part of well-formed UTF-8 written as \xNN; everything else as is.
std::string PrintableText(std::string_view text);

// `text` cut to at most `maxBytes` (at a character's start) with "... (N bytes in
// all)" after it when longer: an echo of a megabyte line helps no one.
std::string ClippedText(std::string_view text, size_t maxBytes);

} // namespace pf
