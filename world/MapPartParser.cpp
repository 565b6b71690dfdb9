#include "world/MapPartParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes a leading '-' but not '+'; allow one '+' before a digit or point.
std::string_view DropPlus(std::string_view s) {
    if (s.size() >= 2 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Plain whole numbers of up to nine digits, the usual case, read exactly without
// the general parser.
std::optional<double> ParseSmallInteger(std::string_view s) {
    bool negative = !s.empty() && s[0] == '-';
    std::string_view digits = s.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -double(value) : double(value);
}

std::optional<double> ParseNumber(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    if (auto whole = ParseSmallInteger(s)) return whole;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Where a field starting with the quote at `open` ends (one past its closing quote).
// On failure, `resume` is where the next field may start: an earlier quote could only
// repeat the same failing scan.
std::optional<size_t> MatchField(std::string_view text, size_t open, size_t* resume) {
    const size_t n = text.size();
    for (size_t i = open + 1; i < n; ++i) {
        char c = text[i];
        if (c == '"') return i + 1;
        if (c != '\\') continue;
        // A backslash takes the next character, which may be anything but a line break.
        if (i + 1 == n) break;
        char next = text[i + 1];
        if (next == '\n' || next == '\r') {
            *resume = i + 1;
            return std::nullopt;
        }
        ++i;
    }
    *resume = n;  // ran out of text: no later field can close either
    return std::nullopt;
}

// The match with every '"' removed (escaped quotes too: escapes are not decoded).
// Usually that is just the inside of the match; otherwise it is built in `buffer`.
std::string_view Unquoted(std::string_view match, std::string& buffer) {
    std::string_view inside = match.substr(1, match.size() - 2);
    if (inside.find('"') == std::string_view::npos) return inside;
    buffer.clear();
    for (char c : inside) {
        if (c != '"') buffer.push_back(c);
    }
    return buffer;
}

std::string Unquoted(std::string_view match) {
    std::string value(match.size(), '\0');
    size_t used = 0;
    for (char c : match) {
        if (c != '"') value[used++] = c;
    }
    value.resize(used);
    return value;
}

std::string Quoted(std::string_view s) {
    std::string q = "\"";
    q += s;
    q += '"';
    return q;
}

// Walks the fields of a text in order without keeping them.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    // The next field's match (both quotes included) and the line it starts on.
    bool Next(size_t* position, size_t* length, int* line) {
        while (true) {
            size_t open = text_.find('"', pos_);
            if (open == std::string_view::npos) return false;
            size_t resume = 0;
            std::optional<size_t> end = MatchField(text_, open, &resume);
            if (!end) {
                pos_ = resume;
                continue;
            }
            line_ += int(std::count(text_.begin() + long(counted_), text_.begin() + long(open), '\n'));
            counted_ = open;
            *position = open;
            *length = *end - open;
            *line = line_;
            pos_ = *end;
            return true;
        }
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t counted_ = 0;  // lines are counted up to here
    int line_ = 1;
};

} // namespace

std::vector<MapPartField> MapPartParser::Fields(std::string_view text) {
    std::vector<MapPartField> fields;
    FieldScanner scan(text);
    MapPartField f;
    while (scan.Next(&f.position, &f.length, &f.line)) {
        f.value = Unquoted(text.substr(f.position, f.length));
        fields.push_back(f);
    }
    return fields;
}

std::optional<int> MapPartParser::ParseId(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<glm::vec3> MapPartParser::ParseOffset(std::string_view text) {
    double v[3];
    for (int axis = 0; axis < 3; ++axis) {
        size_t comma = text.find(',');
        if (comma == std::string_view::npos && axis < 2) return std::nullopt;
        auto number = ParseNumber(text.substr(0, comma));
        if (!number) return std::nullopt;
        v[axis] = *number;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    glm::vec3 offset{float(v[0]), float(v[1]), float(v[2])};
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) return std::nullopt;
    return offset;
}

MapPartText MapPartParser::Parse(std::string_view text) {
    MapPartText out;
    FieldScanner scan(text);
    std::string buffer[3];
    std::string_view value[3];
    int line[3] = {};
    for (int number = 1;; ++number) {
        // Gather one record's fields.
        int got = 0;
        for (; got < 3; ++got) {
            size_t position = 0, length = 0;
            if (!scan.Next(&position, &length, &line[got])) break;
            value[got] = Unquoted(text.substr(position, length), buffer[got]);
        }
        if (got == 0) break;
        MapPartRecord r;
        r.number = number;
        r.line = line[0];
        auto where = [&r] { return "record " + std::to_string(r.number) + " (line " + std::to_string(r.line) + ")"; };
        if (got < 3) {
            out.errors.push_back(where() + " has " + std::to_string(got) + " of its 3 fields; left out");
            break;
        }
        auto id = ParseId(value[0]);
        if (!id) {
            out.errors.push_back(where() + ": id " + Quoted(value[0]) + " is not a whole number; left out");
            continue;
        }
        auto offset = ParseOffset(value[1]);
        if (!offset) {
            out.errors.push_back(where() + ": offset " + Quoted(value[1]) + " is not three numbers x,y,z; left out");
            continue;
        }
        r.planeId = *id;
        r.offset = *offset;
        out.records.push_back(r);
    }
    return out;
}
