#include "platform/automation/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace pf {

Script Script::Parse(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string w;
        while (words >> w) cmd.words.push_back(w);
        if (cmd.words.empty()) continue;
        size_t end = raw.find_last_not_of(" \t\r");
        cmd.text = raw.substr(0, end == std::string::npos ? 0 : end + 1);
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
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
