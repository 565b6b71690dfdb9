/*
 * Turns a map part text into block writes: the text is loaded and parsed, then each record's
 * offset is added to the centre and its converted id written to that cell. Parse errors are logged
 * but do not stop the parsed records from being stamped. Cells are written through SetBlock, which
 * flags no chunk, so chunks built earlier are not told to redo themselves.
 */
#include "world/G_MapPartLoader.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "world/CellCoord.h"
#include "world/G_World.h"

int G_MapPartLoader::Load(glm::vec3 vCenter, const std::string& filePath) {
    G_World* world = G_World::Ins();  // logs when there is none
    return world ? Load(*world, vCenter, filePath) : 0;
}

int G_MapPartLoader::Load(G_World& world, glm::vec3 vCenter, const std::string& filePath) {
    std::string why;
    std::optional<std::string> text = pf::Resources::LoadText(filePath, &why);
    if (!text) {
        const std::string path = pf::Resources::PathOf(filePath);
        pf::Log::Error("map part " + filePath + ": text resource " +
                       (why == "does not exist" ? "not found at " + path : path + " " + why + "; left out"));
        return 0;
    }
    MapPartText part = MapPartParser::Parse(*text);
    // The first few bad records named, the rest counted: a part of a million bad
    // records must not write a million log lines.
    constexpr size_t kNamedErrors = 5;
    for (size_t i = 0; i < part.errors.size() && i < kNamedErrors; ++i) {
        // True only on the fifth error, so the subtraction below cannot wrap: 8 errors end that
        // line with "3 more bad records", exactly 5 add nothing.
        const bool last = i + 1 == kNamedErrors;
        pf::Log::Error("map part " + filePath + ", " + part.errors[i] +
                       (last ? MoreRecords(part.errors.size() - kNamedErrors, "bad") : std::string()));
    }
    return Stamp(world, part, vCenter, filePath);
}

std::string G_MapPartLoader::MoreRecords(size_t more, const std::string& what) {
    if (more == 0) return "";
    return " (and " + std::to_string(more) + " more " + what + " record" + (more == 1 ? "" : "s") + " after it)";
}

int G_MapPartLoader::Stamp(G_World& world, const MapPartText& part, glm::vec3 vCenter, const std::string& name) {
    int written = 0;
    size_t outside = 0;
    std::string first;  // the first record outside the world, as the log names it
    for (const MapPartRecord& r : part.records) {
        glm::vec3 point = vCenter + r.offset;
        auto cell = TruncateToCell(point);
        // Tested here because SetBlock answers 1 for a cell outside, the same as for a cell that
        // held id 1. Both truncate the same point, so they agree on the cell.
        if (!cell || !world._data.contains(cell->x, cell->y, cell->z)) {
            if (outside++ == 0) {
                std::string at = cell ? CellText(cell->x, cell->y, cell->z) : std::string("far away");
                first = "record " + std::to_string(r.number) + " (line " + std::to_string(r.line) + "): cell " + at +
                        " lies outside the world";
            }
            continue;
        }
        world.SetBlock(point, uint8_t(ConvertID(r.planeId)));
        // Counts writes, not distinct cells: two records for one cell add 2.
        ++written;
    }
    if (outside > 0) {
        pf::Log::Error("map part " + name + ", " + first + MoreRecords(outside - 1, "such") + "; left out");
    }
    return written;
}
