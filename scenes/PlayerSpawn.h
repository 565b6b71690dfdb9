#pragma once
// Puts the player on the terrain once the world exists: on open ground next to the
// wanted column (never in a tree's canopy, nothing against the face, the sky clear
// overhead), feet one unit above the column, held there until the chunk under it is
// solid, which is also where the player comes back after dying. A slot that kept the
// player's place puts them there instead, exactly. Removes itself when done.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"

class G_World;

class PlayerSpawn : public pf::ComponentT<PlayerSpawn> {
public:
    glm::ivec2 column{64, 40};

    void Update() override;

    // The column nearest `wanted` (ring by ring) that stands on dirt or stone with air
    // around the body and head and no trunk or leaves above it; `wanted` itself when
    // the world has none.
    static glm::ivec2 OpenGroundNear(const G_World& world, glm::ivec2 wanted);
    static bool IsOpenGround(const G_World& world, glm::ivec2 column);

private:
    bool chosen_ = false;
    std::optional<glm::vec3> saved_;  // where the save slot left the player
};
