#pragma once
// Turns its object with the mouse: about the vertical axis, up and down, or both.
// The vertical angle is accumulated here and clamped, never read back from the
// object, so the clamp always holds and the view turns back at once; the
// horizontal angle is read back every frame and has no limit. Does nothing while
// the game is paused.
#include "platform/engine/ComponentT.h"

class MyMouseLook : public pf::ComponentT<MyMouseLook> {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;

    void Start() override;
    void Update() override;

private:
    float rotationY = 0.0f;
};
