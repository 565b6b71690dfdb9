// The map part parser on arbitrary text, then the parsed records stamped into a
// small world. The parser's two paths (Fields and Parse) must agree; every record's
// cell must come out as an independent replay of the stamping rule says, and no
// write may leave the grid (the grid is exactly its cells, so AddressSanitizer sees
// any stray write).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"
#include "world/CellCoord.h"
#include "world/G_MapPartLoader.h"
#include "world/G_World.h"
#include "world/MapPartParser.h"

namespace {

constexpr int kSize = 6;
constexpr uint8_t kUntouched = 2;  // stone: neither id the stamp writes
const glm::vec3 kCentre{3.0f, 2.5f, 3.0f};

void CheckFields(std::string_view text, const std::vector<MapPartField>& fields) {
    size_t end = 0;
    int line = 1;
    for (const MapPartField& f : fields) {
        FUZZ_CHECK(f.position >= end);
        FUZZ_CHECK(f.length >= 2 && f.position + f.length <= text.size());
        FUZZ_CHECK(text[f.position] == '"' && text[f.position + f.length - 1] == '"');
        FUZZ_CHECK(f.value.find('"') == std::string::npos);
        line += int(std::count(text.begin() + long(end), text.begin() + long(f.position), '\n'));
        FUZZ_CHECK(f.line == line);
        line += int(std::count(text.begin() + long(f.position), text.begin() + long(f.position + f.length), '\n'));
        end = f.position + f.length;
    }
}

// Parse, rebuilt from Fields three at a time with the public number parsers.
void CheckRecordsMatchFields(const MapPartText& part, const std::vector<MapPartField>& fields) {
    size_t next = 0;
    size_t whole = fields.size() / 3;
    for (size_t i = 0; i < whole; ++i) {
        auto id = MapPartParser::ParseId(fields[3 * i].value);
        auto offset = MapPartParser::ParseOffset(fields[3 * i + 1].value);
        if (!id || !offset) continue;
        FUZZ_CHECK(next < part.records.size());
        const MapPartRecord& r = part.records[next++];
        FUZZ_CHECK(r.number == int(i) + 1);
        FUZZ_CHECK(r.line == fields[3 * i].line);
        FUZZ_CHECK(r.planeId == *id);
        FUZZ_CHECK(r.offset == *offset);
        FUZZ_CHECK(std::isfinite(r.offset.x) && std::isfinite(r.offset.y) && std::isfinite(r.offset.z));
    }
    FUZZ_CHECK(next == part.records.size());
    size_t leftOut = whole - part.records.size() + (fields.size() % 3 != 0 ? 1 : 0);
    FUZZ_CHECK(part.errors.size() == leftOut);
}

void CheckStamp(const MapPartText& part) {
    G_World world;
    world._data = BlockGrid(kSize, kSize, kSize);
    std::fill(world._data.cells.begin(), world._data.cells.end(), kUntouched);
    BlockGrid expected = world._data;
    int inside = 0;
    for (const MapPartRecord& r : part.records) {
        auto cell = TruncateToCell(kCentre + r.offset);
        if (!cell || !expected.contains(cell->x, cell->y, cell->z)) continue;
        expected.at(cell->x, cell->y, cell->z) = uint8_t(G_MapPartLoader::ConvertID(r.planeId));
        ++inside;
    }
    pf::Log::Clear();
    int written = G_MapPartLoader::Stamp(world, part, kCentre, "fuzz");
    FUZZ_CHECK(written == inside);
    FUZZ_CHECK(world._data == expected);
    // Records outside the world are said once, the first named and the rest counted.
    const size_t outside = part.records.size() - size_t(inside);
    FUZZ_CHECK(pf::Log::Lines().size() == (outside > 0 ? 1u : 0u));
    pf::Log::Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pf::Log::SetEcho(false);  // left-out records log a line each
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<MapPartField> fields = MapPartParser::Fields(text);
    CheckFields(text, fields);
    MapPartText part = MapPartParser::Parse(text);
    CheckRecordsMatchFields(part, fields);
    CheckStamp(part);
    return 0;
}
