/*
 * Adds scaled mouse movement to the object's local angles each unpaused frame, after Start has
 * kept physics from turning the body.
 */
#include "control/MyMouseLook.h"

#include <algorithm>

#include "platform/fps/FPPause.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

void MyMouseLook::Start() {
    if (pf::Rigidbody* body = GetComponent<pf::Rigidbody>()) body->SetFreezeRotation(true);
}

void MyMouseLook::Update() {
    if (pf::FPPause::Get()) return;
    pf::Transform& t = transform();
    if (axes == RotationAxes::MouseX) {
        t.Rotate({0.0f, pf::Input::GetAxisRaw("Mouse X") * sensitivityX, 0.0f});
        return;
    }
    const float horizontal = axes == RotationAxes::MouseXAndY
                                 ? t.localEulerAngles().y + pf::Input::GetAxisRaw("Mouse X") * sensitivityX
                                 : t.localEulerAngles().y;
    rotationY += pf::Input::GetAxisRaw("Mouse Y") * sensitivityY;
    // With the defaults, 55 plus an input of 0.5 * 15 gives 62.5, held at 60.
    rotationY = std::clamp(rotationY, minimumY, maximumY);
    // Writing all three angles clears roll and replaces any starting pitch, as rotationY begins at
    // 0.
    t.setLocalEulerAngles({-rotationY, horizontal, 0.0f});
}
