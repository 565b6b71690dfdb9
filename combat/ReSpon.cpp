#include "combat/ReSpon.h"

#include "platform/engine/GameObject.h"
#include "platform/fps/FPController.h"

void ReSpon::Update() {
    glm::vec3 p = transform().position();
    if (!(p.y < kFloor)) return;
    p.y = kBackAt;
    // The player's capsule owns its object's position and would pull it straight
    // back down; it has to be moved itself. Bodies and motors follow their object.
    if (auto* controller = gameObject()->GetComponent<pf::FPController>()) {
        controller->Teleport(p);
        return;
    }
    transform().setPosition(p);
}
