/*
 * Turns a map part text resource into block writes in a world grid. The shorter Load finds the
 * scene's world and passes on to the other, which reads and parses the text and hands the records
 * to Stamp. Failures are logged, and the result is the count of records written, 0 when no text
 * could be read.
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
    // Parse errors do not stop the load: they are logged, and the records the parser did return
    // are still stamped.
    MapPartText part = MapPartParser::Parse(*text);
    for (const std::string& e : part.errors) pf::Log::Error("map part " + filePath + ", " + e);
    return Stamp(world, part, vCenter, filePath);
}

int G_MapPartLoader::Stamp(G_World& world, const MapPartText& part, glm::vec3 vCenter, const std::string& name) {
    int written = 0;
    for (const MapPartRecord& r : part.records) {
        glm::vec3 point = vCenter + r.offset;
        auto cell = TruncateToCell(point);
        if (!cell || !world._data.contains(cell->x, cell->y, cell->z)) {
            std::string at = cell ? CellText(cell->x, cell->y, cell->z) : std::string("far away");
            pf::Log::Error("map part " + name + ", record " + std::to_string(r.number) + " (line " +
                           std::to_string(r.line) + "): cell " + at + " lies outside the world; left out");
            continue;
        }
        // SetBlock truncates this point just as the test above did, so it writes the cell checked:
        // x = 15.7 lands in cell 15.
        world.SetBlock(point, uint8_t(ConvertID(r.planeId)));
        ++written;
    }
    return written;
}
