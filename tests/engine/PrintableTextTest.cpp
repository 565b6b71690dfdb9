/*
 * Pins down how PrintableText renders text for a terminal: control characters and bytes that do
 * not form valid UTF-8 become \x and two hex digits, and other text passes unchanged. A table
 * checks exact results, then a sweep over the byte values checks that no ASCII control is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/PrintableText.h"

using pf::PrintableText;

namespace {

struct Case {
    const char* what;
    std::string in;
    std::string out;
};

TEST(PrintableText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    // The NUL row passes its length, 3, because a string made from the literal alone would end at
    // the NUL. The C1 row splits its literal so that the digits of 31m are not read as part of the
    // hex escape.
    const Case cases[] = {
        {"plain text", "map part test, record 3", "map part test, record 3"},
        {"empty", "", ""},
        {"line break and tab", "a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {"escape sequence", "\x1b[2Jgone", "\\x1b[2Jgone"},
        {"NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"two-byte UTF-8", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"three-byte UTF-8", "\xe7\xb5\xb6\xe5\xaf\xbe", "\xe7\xb5\xb6\xe5\xaf\xbe"},
        {"four-byte UTF-8", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"C1 control in UTF-8", "\xc2\x9b" "31m", "\\xc2\\x9b31m"},
        {"first char after C1", "\xc2\xa0", "\xc2\xa0"},
        {"stray continuation byte", "a\x80z", "a\\x80z"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three-byte", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"cut-off sequence at the end", "ok\xe7\xb5", "ok\\xe7\\xb5"},
        {"cut-off sequence before ASCII", "\xe7\xb5x", "\\xe7\\xb5x"},
        {"byte 0xff", "\xff\xfe", "\\xff\\xfe"},
        {"a backslash stays", "a\\x41", "a\\x41"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.in), c.out) << c.what;
    }
}

TEST(PrintableText, NoByteOfTheResultIsAControl) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += char(b);
    // Read as unsigned, since a signed char would make bytes from 0x80 up negative and so below
    // 0x20.
    for (unsigned char b : PrintableText(every)) {
        EXPECT_FALSE(b < 0x20 || b == 0x7f) << int(b);
    }
}

} // namespace
