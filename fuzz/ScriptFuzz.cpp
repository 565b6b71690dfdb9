// The automation script reader and its number words on arbitrary text. Parse never
// fails, so the checks are on what it hands the runner: commands in line order, words
// that are whole (no blanks, no comment), and number words that agree with the C
// library's reading of the same text.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <climits>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/automation/Script.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A whole decimal int: optional '-', digits only, in range.
bool IsIntText(const std::string& w, int* value) {
    size_t digits = w.size() > 0 && w[0] == '-' ? 1 : 0;
    if (digits == w.size()) return false;
    for (size_t i = digits; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') return false;
    }
    errno = 0;
    long long v = std::strtoll(w.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *value = int(v);
    return true;
}

void CheckNumberWord(const std::string& w) {
    int i = 0, reference = 0;
    bool isInt = pf::ParseIntWord(w, &i);
    FUZZ_CHECK(isInt == IsIntText(w, &reference));
    if (isInt) FUZZ_CHECK(i == reference);

    float f = 0;
    if (!pf::ParseFloatWord(w, &f)) {
        // Every whole int is a float word too: no int is beyond a float.
        FUZZ_CHECK(!isInt);
        return;
    }
    // The runner compares and adds these: a number word is always a finite number.
    FUZZ_CHECK(std::isfinite(f));
    if (isInt) FUZZ_CHECK(f == float(i));
    // strtof reads a superset of the same syntax and rounds the same way.
    FUZZ_CHECK(w.find('\0') == std::string::npos);
    char* end = nullptr;
    float c = std::strtof(w.c_str(), &end);
    FUZZ_CHECK(end == w.c_str() + w.size());
    FUZZ_CHECK(c == f);
}

void CheckScript(const std::string& text, const pf::Script& script) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (const pf::ScriptCommand& cmd : script.commands) {
        FUZZ_CHECK(cmd.line > previous && cmd.line <= lines);
        previous = cmd.line;
        FUZZ_CHECK(!cmd.words.empty());
        FUZZ_CHECK(!cmd.text.empty() && cmd.text.find('\n') == std::string::npos);
        FUZZ_CHECK(cmd.text.back() != ' ' && cmd.text.back() != '\t' && cmd.text.back() != '\r');
        for (const std::string& w : cmd.words) {
            FUZZ_CHECK(!w.empty());
            FUZZ_CHECK(w.find('#') == std::string::npos);
            for (char c : w) FUZZ_CHECK(!IsBlank(c));
            FUZZ_CHECK(cmd.text.find(w) != std::string::npos);
            CheckNumberWord(w);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckScript(text, pf::Script::Parse(text));
    // The whole input as one word too: blanks, '#' and NUL included.
    CheckNumberWord(text);
    return 0;
}
