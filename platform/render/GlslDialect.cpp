#include "platform/render/GlslDialect.h"

namespace pf {

std::string GlslDialect::ToEs300(std::string_view source, Stage stage) {
    std::string_view rest = source;
    // Blank lines or spaces may come before #version; the directive must open the text.
    const size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && source.substr(start).starts_with("#version")) {
        const size_t eol = source.find('\n', start);
        // A source that ends within its version line leaves nothing to copy.
        rest = eol == std::string_view::npos ? std::string_view() : source.substr(eol + 1);
    }
    std::string out = "#version 300 es\n";
    if (stage == Stage::Fragment) out += "precision highp float;\n";
    // Without a version line, rest is still the entire source.
    out += rest;
    return out;
}

} // namespace pf
