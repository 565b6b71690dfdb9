#pragma once
// Stamps a prepared structure (a map part text resource) into the world grid around
// a centre. Source id 0 places iron; any other id carves air.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/Singleton.h"
#include "world/MapPartParser.h"

class G_World;

class G_MapPartLoader : public Singleton<G_MapPartLoader> {
public:
    G_MapPartLoader() = default;

    // Into the scene's world (G_World::Ins). Returns the number of cells written.
    static int Load(glm::vec3 vCenter, const std::string& filePath);
    static int Load(G_World& world, glm::vec3 vCenter, const std::string& filePath);
    // Records in order, so a later record for a cell wins. Records whose cell lies
    // outside the grid are left out, with one error line naming the first and
    // counting the rest.
    static int Stamp(G_World& world, const MapPartText& part, glm::vec3 vCenter, const std::string& name);

    // " (and N more <what> records after it)", or "" for none.
    static std::string MoreRecords(size_t more, const std::string& what);

    static int ConvertID(int planeId) { return planeId == 0 ? 6 : 0; }
    static std::optional<glm::vec3> Vec3StrToVec3(const std::string& strV3) { return MapPartParser::ParseOffset(strV3); }
};
