/*
 * Each frame takes the angles from the transform, turns, moves along the new direction, then edits
 * the cell that G_ModifyTerrain reports as hit. The transform holds the true pose; yaw_ and pitch_
 * are refreshed from it before every turn.
 */
#include "app/FreeFlyCamera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "world/G_ModifyTerrain.h"

void FreeFlyCamera::Start() {
    glm::vec3 e = transform().eulerAngles();
    yaw_ = e.y;
    pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
}

void FreeFlyCamera::Update() {
    // A script's `look` or a teleport sets the pose directly; follow it.
    glm::vec3 e = transform().eulerAngles();
    yaw_ = e.y;
    // Brings the pitch into a signed range: 350 becomes -10. Left at 350, the clamp in Look would
    // throw the view to 89.
    pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
    Look();
    Fly();
    Edit();
}

void FreeFlyCamera::Look() {
    yaw_ += pf::Input::GetAxisRaw("Mouse X") * lookDegrees * 10.0f;
    pitch_ -= pf::Input::GetAxisRaw("Mouse Y") * lookDegrees * 10.0f;
    // Stops short of straight up and down, where yaw and roll become indistinguishable.
    pitch_ = std::clamp(pitch_, -89.0f, 89.0f);
    transform().setEulerAngles({pitch_, yaw_, 0.0f});
}

void FreeFlyCamera::Fly() {
    float dt = pf::Time::deltaTime();
    glm::vec3 move = transform().forward() * pf::Input::GetAxisRaw("Vertical") +
                     transform().right() * pf::Input::GetAxisRaw("Horizontal");
    if (pf::Input::GetKey(SDL_SCANCODE_SPACE)) move.y += 1.0f;
    if (pf::Input::GetKey(SDL_SCANCODE_LSHIFT)) move.y -= 1.0f;
    // Normalizing keeps diagonal flight at the same speed; the length test avoids normalizing a
    // zero vector when no key is held.
    if (glm::dot(move, move) > 1e-6f) transform().localPosition += glm::normalize(move) * speed * dt;
}

void FreeFlyCamera::Edit() {
    G_ModifyTerrain* t = G_ModifyTerrain::Ins();
    if (!t || !t->_IsRacastHit || t->_hit.distance > reach) return;
    if (pf::Input::GetMouseButtonDown(0)) t->SetBlockAt(t->_RayWoldBlockRemovePos, 0);
    if (pf::Input::GetMouseButtonDown(1)) t->AddBlockCenter(reach, 2);
}
