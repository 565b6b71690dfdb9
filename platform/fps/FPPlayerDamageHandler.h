#pragma once
// The player's health. The player does not vanish at 0: "Die" puts them back at
// their start point with full health. Whoever places the player sets startPoint.
#include <glm/glm.hpp>

#include "platform/fps/FPDamageHandler.h"

namespace pf {

class FPPlayerDamageHandler : public FPDamageHandlerT<FPPlayerDamageHandler> {
public:
    glm::vec3 startPoint{0.0f};
    int respawns = 0;  // how often the player came back

    FPPlayerDamageHandler() {
        maxHealth = 100.0f;
        currentHealth = 100.0f;
    }

    void Start() override;
    void Die() override;
};

} // namespace pf
