#pragma once
// Puts the player on the terrain once the world exists: feet one unit above the
// column (x, z), held there until the chunk under it is solid, which is also where
// the player comes back after dying. Removes itself when done.
#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"

class PlayerSpawn : public pf::ComponentT<PlayerSpawn> {
public:
    glm::ivec2 column{64, 40};

    void Update() override;
};
