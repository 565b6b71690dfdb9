#pragma once
// Map part text to records, with no world involved. A field is a double-quoted
// string in which a backslash takes the next character literally; text between fields
// is ignored. Every three fields make a record: source id, "x,y,z" offset, a label.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct MapPartField {
    size_t position = 0;  // of the opening quote
    size_t length = 0;    // of the whole match, both quotes included
    int line = 1;         // line of the opening quote, from 1
    std::string value;    // the match with every '"' removed
};

struct MapPartRecord {
    int number = 0;  // from 1, in text order
    int line = 1;    // line of the record's first field
    int planeId = 0;
    glm::vec3 offset{0.0f};
};

struct MapPartText {
    std::vector<MapPartRecord> records;
    std::vector<std::string> errors;  // one line per record left out
};

class MapPartParser {
public:
    // Fields in order of appearance.
    static std::vector<MapPartField> Fields(std::string_view text);
    // Records that parse; the others are left out and described in `errors`.
    static MapPartText Parse(std::string_view text);

    // A whole number in the C locale: optional sign, digits, spaces around.
    static std::optional<int> ParseId(std::string_view text);
    // Split at every comma; the first three pieces are x, y, z: decimal numbers in the
    // C locale (sign, fraction and exponent allowed), read as double, then narrowed.
    static std::optional<glm::vec3> ParseOffset(std::string_view text);
};
