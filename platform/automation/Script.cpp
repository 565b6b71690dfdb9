#include "platform/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/PrintableText.h"
#include "platform/engine/TextFile.h"

namespace pf {

namespace {

// The biggest script we read. Ours are a few KiB; a script is held in memory as a
// list of commands, so a file of gigabytes (or /dev/zero) must stop at the door.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

// What some editors put before the first line of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void AddLine(Script& script, std::string raw, int lineNo) {
    if (lineNo == 1 && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
    std::istringstream words(raw.substr(0, raw.find('#')));
    ScriptCommand cmd;
    cmd.line = lineNo;
    std::string w;
    while (words >> w) cmd.words.push_back(w);
    if (cmd.words.empty()) return;
    size_t end = raw.find_last_not_of(" \t\r");
    cmd.text = raw.substr(0, end == std::string::npos ? 0 : end + 1);
    script.commands.push_back(std::move(cmd));
}

} // namespace

Script Script::Parse(const std::string& text) {
    Script script;
    int lineNo = 0;
    for (size_t from = 0; from < text.size();) {
        size_t end = std::min(text.find('\n', from), text.size());
        AddLine(script, text.substr(from, end - from), ++lineNo);
        from = end + 1;
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "script " + PrintableText(path) + " " + why;
        return std::nullopt;
    };
    if (std::string problem = TextFileProblem(path, kMaxScriptBytes); !problem.empty()) return fail(problem);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    // Line by line, in pieces, counting what was read: the file may still grow.
    Script script;
    std::string pending;  // the start of a line whose end is in a later piece
    char piece[1 << 16];
    std::uintmax_t read = 0;
    int lineNo = 0;
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        read += std::uintmax_t(in.gcount());
        if (read > kMaxScriptBytes) {
            return fail("grew past the " + std::to_string(kMaxScriptBytes) + " bytes allowed while it was read");
        }
        pending.append(piece, size_t(in.gcount()));
        size_t from = 0;
        for (size_t nl; (nl = pending.find('\n', from)) != std::string::npos; from = nl + 1) {
            AddLine(script, pending.substr(from, nl - from), ++lineNo);
        }
        pending.erase(0, from);
    }
    if (!pending.empty()) AddLine(script, pending, ++lineNo);
    if (in.bad()) return fail("cannot be read");
    return script;
}

bool ParseFloatWord(const std::string& word, float* out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    // from_chars also reads "nan" and "inf"; neither is a number a script can wait
    // for or move by ("wait nan" would never end).
    return ec == std::errc() && ptr == end && std::isfinite(*out);
}

bool ParseIntWord(const std::string& word, int* out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

} // namespace pf
