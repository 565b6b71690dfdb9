#pragma once
// The player's input: once a frame it turns the input layer's buttons, axes, keys
// and pointer into requests on the player's event bus, moves the game state between
// GAMEPLAY, CONFIG and INVENTY (pausing and resuming with it), locks and frees the
// cursor for pointer play, and turns the camera toward a tapped point ("LookAt").
// It follows the input layer between pointer and touch play as the player changes
// device. "Place" takes the held block and swings it once (see PlaceAndStrike). In
// centre-crosshair mode a tap on the look area places at the crosshair instead of
// turning the view and a resting finger strikes, so no finger hides the target.
//
// The cursor handling and the game-state toggles run every frame, also while
// paused; everything else only while the bus is not paused and gameplay input is
// allowed.
#include <vector>

#include <glm/glm.hpp>

#include "control/CentreTouchGesture.h"
#include "control/HeldOrToggled.h"
#include "control/PlaceAndStrike.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/fps/FPEventBus.h"
#include "platform/fps/FPHud.h"

namespace pf {
class FPCamera;
class FPWeaponInventory;
} // namespace pf

class vp_FPInput : public pf::ComponentT<vp_FPInput>, public pf::FPEventHandler {
public:
    pf::Ref<pf::FPEventBus> Player;
    bool _UselockCursor = true;
    pf::Ref<pf::FPCamera> m_FPCamera;
    std::vector<pf::FPRect> MouseCursorZones;  // GUI coordinates, top-left origin
    bool ForceCursor = false;
    glm::vec2 m_MousePos{0.0f};
    bool m_AllowGameplayInput = true;
    pf::Ref<pf::FPWeaponInventory> _Inventory;
    glm::vec3 _MouseDown{0.0f};
    pf::Ref<pf::FPCamera> _FPCamera;

    vp_FPInput() = default;
    // A copy finds its own bus and cameras when it wakes.
    vp_FPInput(const vp_FPInput& o)
        : pf::ComponentT<vp_FPInput>(o), _UselockCursor(o._UselockCursor), MouseCursorZones(o.MouseCursorZones),
          m_AllowGameplayInput(o.m_AllowGameplayInput), crouch_(o.crouch_), run_(o.run_),
          centreCrosshair_(o.centreCrosshair_) {}

    bool AllowGameplayInput() const { return m_AllowGameplayInput; }
    void SetAllowGameplayInput(bool allow) { m_AllowGameplayInput = allow; }
    glm::vec2 MousePos() const { return m_MousePos; }

    // Off by default: crouch and run last while their buttons are held. On: a press
    // flips them. Switching drops any toggled state.
    bool ToggleCrouch() const { return crouch_.toggle; }
    void SetToggleCrouch(bool on);
    bool ToggleRun() const { return run_.toggle; }
    void SetToggleRun(bool on);
    // Off by default. On: in touch play a tap on the look area places at the
    // crosshair and a finger resting there strikes; dragging still turns the view.
    bool CentreCrosshair() const { return centreCrosshair_; }
    void SetCentreCrosshair(bool on);

    // Pass straight through to the framework camera.
    glm::vec2 MouseSensitivity() const;
    int MouseSmoothSteps() const;
    void SetMouseSmoothSteps(int steps);
    float MouseSmoothWeight() const;
    void SetMouseSmoothWeight(float weight);
    bool MouseAcceleration() const;
    float MouseAccelerationThreshold() const;

    void Pause(bool bPause);

    // The pitch the tap-to-look writes for a camera x angle in [0, 360).
    static float PitchFromEulerX(float x) { return x > 90.0f ? x - 360.0f : x; }

    // Hooks and steps, in the order the frame runs them.
    void Update() override;
    virtual void InputInteract();
    virtual void InputMove();
    virtual void InputRun();
    virtual void InputJump();
    virtual void InputCrouch();
    virtual void InputZoom();
    virtual void InputPlace();
    virtual void InputAttack();
    virtual void InputReload();
    virtual void InputSetWeapon();
    virtual void UpdatePause();
    virtual void UpdateCursorLock();
    // Pointer or touch play as the input layer says now, and the way back to the
    // settings from the layout editor.
    virtual void FollowTouchSwitch();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual bool OnValue_AllowGameplayInput() const;
    virtual void SetOnValue_AllowGameplayInput(bool value);
    virtual bool OnValue_Pause() const;
    virtual void SetOnValue_Pause(bool value);

    void BindEvents(pf::FPEventBus& bus, const void* owner) override;

    void MyUpdate();
    void MySystemInputHandle();
    void MyInputLookAt();
    void MyInputZoom();
    void MyInputHandle();

private:
    void FindBusAndCamera();
    PlaceAndStrike::Weapons WeaponsNow() const;

    HeldOrToggled crouch_;
    HeldOrToggled run_;
    bool centreCrosshair_ = false;
    bool touchSeen_ = false;      // touch play as last followed
    bool editingLayout_ = false;  // the on-screen controls' layout mode, last frame
    CentreTouchGesture centreGesture_;
    PlaceAndStrike placeAndStrike_;
    PlaceAndStrike::Step weaponStep_;  // this frame's, for InputAttack
};
