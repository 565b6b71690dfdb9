/*
 * Greedy word wrapping, measured by UIPainter::MeasureText. The text is cut at its newlines, each
 * paragraph is filled word by word, and a word wider than a whole line is cut into pieces. All of
 * them append to one vector, in reading order.
 */
#include "platform/ui/TextLines.h"

#include "platform/ui/UIPainter.h"

namespace pf {

namespace {

float Width(std::string_view s, float sizePx) { return UIPainter::MeasureText(s, sizePx).x; }

// The longest head of `word` that fits, at least one character; preferring to end
// just after a separator in the second half of it.
size_t FittingHead(std::string_view word, float width, float sizePx) {
    size_t n = 1;
    while (n < word.size() && Width(word.substr(0, n + 1), sizePx) <= width) ++n;
    // With n = 10 this tries k = 10 down to 6, so a separator in the first half never leaves a
    // very short piece.
    for (size_t k = n; k > n / 2 && k > 1; --k) {
        const char c = word[k - 1];
        if (c == '/' || c == '-' || c == '_' || c == '.') return k;
    }
    return n;
}

void BreakParagraph(std::string_view text, float width, float sizePx, std::vector<std::string>& out) {
    std::string line;
    auto flush = [&] {
        out.push_back(line);
        line.clear();
    };
    bool any = false;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        // Repeated spaces give empty words, so a run of them collapses to one space.
        if (word.empty()) continue;
        any = true;
        const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (Width(longer, sizePx) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) flush();
        while (Width(word, sizePx) > width) {
            const size_t head = FittingHead(word, width, sizePx);
            out.emplace_back(word.substr(0, head));
            word.remove_prefix(head);
        }
        // The tail of a cut word stays open, so the next words can join it.
        line = std::string(word);
    }
    // An empty or all-space paragraph still yields one empty line, which keeps blank lines.
    if (!line.empty() || !any) flush();
}

} // namespace

std::vector<std::string> BreakIntoLines(std::string_view text, float width, float sizePx) {
    std::vector<std::string> lines;
    while (true) {
        const size_t nl = text.find('\n');
        BreakParagraph(text.substr(0, nl), width, sizePx, lines);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

} // namespace pf
