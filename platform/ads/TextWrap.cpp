/*
 * Breaks text into lines greedily, adding words until the next would pass the width. With 10
 * pixels a character and a width of 100, "Dig, build and fight" becomes "Dig, build" and "and
 * fight", since exactly 100 still fits.
 */
#include "platform/ads/TextWrap.h"

#include "platform/ui/UIPainter.h"

namespace pf {

std::string WrapToWidth(std::string_view text, float width, float fontSize) {
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        // Runs of spaces collapse to one.
        if (word.empty()) continue;
        const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && UIPainter::MeasureText(longer, fontSize).x > width) flush();
        line = line.empty() ? std::string(word) : longer;
    }
    flush();
    return out;
}

} // namespace pf
