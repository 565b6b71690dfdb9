#pragma once
// A camera that flies freely over the world: mouse look, WASD, Space / Left Shift up
// and down; the left button removes the aimed cell, the right one places stone.
// Stands in for the player in the play scene until the player exists.
#include "platform/engine/ComponentT.h"

class FreeFlyCamera : public pf::ComponentT<FreeFlyCamera> {
public:
    float speed = 8.0f;          // units per second
    float lookDegrees = 1.5f;    // degrees per unit of "Mouse X" / "Mouse Y"
    float reach = 6.0f;          // how far an edit reaches

    void Start() override;
    void Update() override;

private:
    void Look();
    void Fly();
    void Edit();
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};
