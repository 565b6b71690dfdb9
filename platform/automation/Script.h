#pragma once
// A line-based automation script: one command per line, words separated by spaces,
// `#` starts a comment. Parsing is separate from running so it can be tested and
// fuzzed on its own.
#include <optional>
#include <string>
#include <vector>

namespace pf {

struct ScriptCommand {
    int line = 0;                   // 1-based line in the file
    std::vector<std::string> words; // words[0] is the verb
    std::string text;               // the line as written, for messages
};

struct Script {
    std::vector<ScriptCommand> commands;

    // Never fails: blank and comment lines are dropped; checking a command's
    // arguments is the runner's job, so the error names the line.
    static Script Parse(const std::string& text);
    // Reads the file line by line. Refuses, with the reason in `error`, anything but
    // a regular file of at most 4 MiB: a folder, a device such as /dev/zero, a pipe.
    static std::optional<Script> Load(const std::string& path, std::string* error);
};

// Parses a whole word as a number in the C locale; false on any trailing text, and
// for a float word spelling out a NaN or an infinity.
bool ParseFloatWord(const std::string& word, float* out);
bool ParseIntWord(const std::string& word, int* out);

} // namespace pf
