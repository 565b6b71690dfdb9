#include "control/vp_FPInput.h"

#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPPause.h"
#include "platform/fps/FPWeaponInventory.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/render/CameraComponent.h"
#include "platform/ui/PauseMenu.h"

using pf::Input;

namespace {

// The weapon keys of the main row, in the order they are tested, and the slot each
// selects: 1..9, then 0 for slot 10.
constexpr pf::Key kDigitKeys[10] = {pf::Key::Digit1, pf::Key::Digit2, pf::Key::Digit3, pf::Key::Digit4,
                                    pf::Key::Digit5, pf::Key::Digit6, pf::Key::Digit7, pf::Key::Digit8,
                                    pf::Key::Digit9, pf::Key::Digit0};

// WeaponsNow and MyInputZoom recognise the held block by this item type name, so it must match the
// inventory's spelling exactly.
constexpr const char* kHandBlock = "HandBlock";

} // namespace

// --- hooks ------------------------------------------------------------------------

void vp_FPInput::FindBusAndCamera() {
    // The bus is searched from the top of the hierarchy, since it may sit on a parent or another
    // branch; the camera only from this object down. References already found are kept, so a
    // second call fills just the gaps.
    pf::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    if (!Player) Player = root->gameObject()->GetComponentInChildren<pf::FPEventBus>();
    if (!m_FPCamera) m_FPCamera = gameObject()->GetComponentInChildren<pf::FPCamera>();
}

void vp_FPInput::Awake() { FindBusAndCamera(); }

void vp_FPInput::OnEnable() {
    if (Player) Player->Register(this);
}

void vp_FPInput::OnDisable() {
    if (Player) Player->Unregister(this);
    if (pf::InputSystem* input = pf::InputSystem::Current()) input->touchControls().SetWindowsOnly(false);
}

void vp_FPInput::Start() {
    // Parts of the player built after this component woke.
    if (!Player || !m_FPCamera) {
        // A bus that turns up only now was not there for OnEnable to register with, so that is
        // made up for here. A disabled component is left to its next OnEnable.
        FindBusAndCamera();
        if (Player && isActiveAndEnabled()) Player->Register(this);
    }
    // Taking the current mode as already seen keeps the first Update from treating it as a switch.
    touchSeen_ = Input::touchControlsActive();
    _UselockCursor = !touchSeen_;
}

void vp_FPInput::BindEvents(pf::FPEventBus& bus, const void* owner) {
    // Neither value is stored in the bus: the pause lives in FPPause and the input permission in
    // this component. The callbacks capture `this`, so they must not be called after the component
    // is gone.
    bus.Provide<bool>(
        "OnValue_Pause", owner, [this] { return OnValue_Pause(); }, [this](const bool& v) { SetOnValue_Pause(v); });
    bus.Provide<bool>(
        "OnValue_AllowGameplayInput", owner, [this] { return OnValue_AllowGameplayInput(); },
        [this](const bool& v) { SetOnValue_AllowGameplayInput(v); });
}

bool vp_FPInput::OnValue_AllowGameplayInput() const { return m_AllowGameplayInput; }
void vp_FPInput::SetOnValue_AllowGameplayInput(bool value) { m_AllowGameplayInput = value; }
bool vp_FPInput::OnValue_Pause() const { return pf::FPPause::Get(); }
void vp_FPInput::SetOnValue_Pause(bool value) { pf::FPPause::Set(value); }

// Goes through the bus like the other pause changes here; without a bus the request is dropped.
void vp_FPInput::Pause(bool bPause) {
    if (Player) Player->Pause.Set(bPause);
}

// --- the frame ----------------------------------------------------------------------

void vp_FPInput::Update() {
    // The order matters: this call sets _UselockCursor, which the cursor steps read, and MyUpdate
    // sets ForceCursor, which UpdateCursorLock reads.
    FollowTouchSwitch();
    MyUpdate();
    UpdateCursorLock();
    UpdatePause();
    MySystemInputHandle();
    // The gameplay inputs below use Player without testing it and rely on this line. The steps
    // above run regardless, or the pause button could never end a pause.
    if (!Player || Player->Pause.Get() || !m_AllowGameplayInput) return;
    InputInteract();
    InputMove();
    InputRun();
    InputJump();
    InputCrouch();
    // Has to come before InputAttack, which acts on the weaponStep_ decided here.
    InputPlace();
    InputAttack();
    MyInputLookAt();
    MyInputZoom();
    InputReload();
    InputSetWeapon();
    MyInputHandle();
}

void vp_FPInput::FollowTouchSwitch() {
    const bool touch = Input::touchControlsActive();
    if (touch != touchSeen_) {
        touchSeen_ = touch;
        _UselockCursor = !touch;
        // Touch play never holds the cursor. Back in pointer play the cursor stays
        // free until the next click takes it, as at the start of pointer play.
        if (touch) Input::setCursorLocked(false);
        centreGesture_.Cancel();
    }
    // The layout editor is opened from the settings with the game paused and the
    // window hidden; when it closes, the settings come back. The settings opening
    // meanwhile (the pause key) closes it.
    const pf::TouchControls* controls = Input::touchControls();
    const bool editing = controls && controls->layoutMode();
    GAME_STATE& state = G_GameState::Instance()._GAME_STATE;
    const bool paused = Player && Player->Pause.Get();
    if (editingLayout_ && !editing && state == GAME_STATE::GAMEPLAY && paused) state = GAME_STATE::CONFIG;
    if (editing && state != GAME_STATE::GAMEPLAY) {
        if (pf::InputSystem* input = pf::InputSystem::Current()) input->SetTouchLayoutMode(false);
    }
    editingLayout_ = controls && controls->layoutMode();
    // A window of the game's own (its settings, the inventory) leaves play: of the
    // on-screen controls only the buttons that open and close windows stay.
    if (pf::InputSystem* input = pf::InputSystem::Current())
        input->touchControls().SetWindowsOnly(state != GAME_STATE::GAMEPLAY || paused);
}

void vp_FPInput::MyUpdate() {
    if (pf::FPPause::Get()) {
        if (_UselockCursor) Input::setCursorLocked(false);
        ForceCursor = true;
    } else {
        ForceCursor = false;
    }
    if (!_Inventory) _Inventory = GetComponent<pf::FPWeaponInventory>();
}

void vp_FPInput::UpdateCursorLock() {
    const glm::vec2 pointer = Input::mousePosition();
    // The zones count y from the top, the input from the bottom: on a screen 1080 high a pointer
    // at y 1000 becomes 80.
    m_MousePos = glm::vec2(pointer.x, float(Input::screenHeight()) - pointer.y);
    if (ForceCursor) {
        if (_UselockCursor) Input::setCursorLocked(false);
        return;
    }
    if (Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2)) {
        bool inZone = false;
        for (const pf::FPRect& zone : MouseCursorZones) {
            if (zone.Contains(m_MousePos)) {
                Input::setCursorLocked(false);  // a zone frees the pointer whoever plays
                inZone = true;
                break;
            }
        }
        // Zones win over locking: a click inside one leaves the cursor free, a click anywhere else
        // takes it, but only in pointer play.
        if (!inZone && _UselockCursor) Input::setCursorLocked(true);
    }
    // A pad player has no pointer to click with: the pad's own input takes the cursor.
    if (_UselockCursor && Input::padInUse() && !Input::cursorLocked()) Input::setCursorLocked(true);
    if ((Input::GetButtonUp("Accept1") || Input::GetButtonUp("Accept2")) && _UselockCursor)
        Input::setCursorLocked(!Input::cursorLocked());
}

namespace {
// While the pause menu is open the game's own windows stay shut: opening one would
// take the menu's stopped time for the scale to go back to, and play would never
// start again.
bool PauseMenuOpen() {
    const pf::PauseMenu* menu = pf::PauseMenu::Current();
    return menu && menu->isOpen();
}
} // namespace

void vp_FPInput::UpdatePause() {
    if (PauseMenuOpen()) return;
    // The press flips the pause and the release, in MySystemInputHandle, sets it outright. From
    // play, the press pauses and the release pauses again and shows CONFIG; from CONFIG, the press
    // resumes and the release confirms it and returns to GAMEPLAY.
    if (Input::GetButtonDown("Pause") && Player) Player->Pause.Set(!Player->Pause.Get());
}

void vp_FPInput::MySystemInputHandle() {
    if (PauseMenuOpen()) return;
    GAME_STATE& state = G_GameState::Instance()._GAME_STATE;
    if (Input::GetButtonUp("Pause")) {
        if (state == GAME_STATE::CONFIG) {
            Pause(false);
            state = GAME_STATE::GAMEPLAY;
        } else {
            Pause(true);
            state = GAME_STATE::CONFIG;
        }
    }
    // Any state other than INVENTY leads to the inventory, so from the settings the button swaps
    // windows and the game stays paused.
    if (Input::GetButtonUp("Inventry")) {
        if (state == GAME_STATE::INVENTY) {
            Pause(false);
            state = GAME_STATE::GAMEPLAY;
        } else {
            Pause(true);
            state = GAME_STATE::INVENTY;
        }
    }
}

// --- gameplay input -------------------------------------------------------------------

void vp_FPInput::InputInteract() {
    // Starts only on the frame of the press; on every other frame, even with the button held, a
    // stop is tried.
    if (Input::GetButtonDown("Interact")) Player->Interact.TryStart();
    else Player->Interact.TryStop();
}

void vp_FPInput::InputMove() {
    // Set every frame, zero included, so that letting go stops the movement.
    Player->InputMoveVector.Set(glm::vec2(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")));
}

void vp_FPInput::SetToggleCrouch(bool on) {
    crouch_.toggle = on;
    // Without the reset, a switch to toggling while the button is down would leave the crouch
    // wanted until another press flipped it. SetToggleRun resets for the same reason.
    crouch_.Reset();
}

void vp_FPInput::SetToggleRun(bool on) {
    run_.toggle = on;
    run_.Reset();
}

void vp_FPInput::InputRun() {
    // Next runs only when gameplay input does, so a toggled run outlasts a pause and presses made
    // during the pause do not flip it.
    if (run_.Next(Input::GetButton("Run"), Input::GetButtonDown("Run"))) Player->Run.TryStart();
    else Player->Run.TryStop();
}

void vp_FPInput::InputJump() {
    if (Input::GetButton("Jump")) Player->Jump.TryStart();
    else Player->Jump.Stop(0.0f);
}

void vp_FPInput::InputCrouch() {
    if (crouch_.Next(Input::GetButton("Crouch"), Input::GetButtonDown("Crouch"))) Player->Crouch.TryStart();
    else Player->Crouch.TryStop();
}

void vp_FPInput::SetCentreCrosshair(bool on) {
    centreCrosshair_ = on;
    // A finger already resting on the look area must not count as a tap or hold in the new mode;
    // it has to land again.
    centreGesture_.Cancel();
}

PlaceAndStrike::Weapons vp_FPInput::WeaponsNow() const {
    PlaceAndStrike::Weapons w;
    // All slots stay 0, which PlaceAndStrike reads as having neither block nor claws: a place
    // lapses and a strike asks for nothing.
    if (!_Inventory) return w;
    w.current = _Inventory->CurrentWeaponID();
    w.target = _Inventory->TargetWeaponID();
    w.switching = Player && Player->SetWeapon.Active();
    // The held block by its item type; the claws are the first weapon that is not it.
    for (int id = 1; id <= _Inventory->WeaponCount(); ++id) {
        // Slots count from 1, since 0 means none, and the first match is kept. With claws in slot
        // 1 and the block in slot 2 this gives claws 1 and block 2.
        const bool block = _Inventory->ItemTypeDisplayName(id) == kHandBlock;
        if (block && !w.block) w.block = id;
        if (!block && !w.claws) w.claws = id;
    }
    return w;
}

void vp_FPInput::InputPlace() {
    // The button works in every mode and on every device; only the tap and hold below need the
    // centre crosshair and touch controls.
    if (Input::GetButtonDown("Place")) placeAndStrike_.RequestPlace();
    bool strike = false;
    const pf::TouchControls* controls = Input::touchControls();
    if (centreCrosshair_ && controls) {
        CentreTouchGesture::Frame f;
        f.pressed = Input::GetTouchButtonDown(pf::TouchControls::kLookAt);
        f.held = Input::GetTouchButton(pf::TouchControls::kLookAt);
        f.released = Input::GetTouchButtonUp(pf::TouchControls::kLookAt);
        f.drag = controls->lookDelta();
        // Real time, so the hold takes equally long to recognise in slow motion.
        f.dt = pf::Time::unscaledDeltaTime();
        const CentreTouchGesture::Result r = centreGesture_.Next(f);
        if (r.tap) placeAndStrike_.RequestPlace();
        strike = r.strike;
    } else {
        centreGesture_.Cancel();
    }
    // Asked every frame, even without new input, because a place can span several. With claws in
    // slot 1 and the block in 2, a tap first gives switchTo 2, then empty steps while the switch
    // runs, then one frame of attack once slot 2 is in hand.
    weaponStep_ = placeAndStrike_.Next(WeaponsNow(), strike);
    if (weaponStep_.switchTo != 0) Player->SetWeapon.TryStart(weaponStep_.switchTo);
}

void vp_FPInput::InputAttack() {
    // A free cursor in pointer play belongs to the windows, not to the claws; a
    // place or strike asked for by other means still swings.
    const bool pointerFree = _UselockCursor && !Input::cursorLocked();
    if (pointerFree && !weaponStep_.attack) return;
    // A place sets `attack` for a single frame, so the next frame tries to stop again unless the
    // button or a strike keeps it going.
    if (weaponStep_.attack || Input::GetButton("Attack")) Player->Attack.TryStart();
    else Player->Attack.TryStop();
}

void vp_FPInput::InputZoom() {
    if (Input::GetButton("Zoom")) Player->Zoom.TryStart();
    else Player->Zoom.TryStop();
}

void vp_FPInput::MyInputZoom() {
    // No zoom with the block in hand. Slot 0 means there is no current weapon, so its name is not
    // asked for.
    if (_Inventory && _Inventory->CurrentWeaponID() != 0 && _Inventory->CurrentItemTypeDisplayName() == kHandBlock)
        return;
    InputZoom();
}

void vp_FPInput::InputReload() {
    if (Input::GetButtonDown("Reload")) Player->Reload.TryStart();
}

void vp_FPInput::InputSetWeapon() {
    for (int i = 0; i < 10; ++i) {
        if (Input::GetKeyDown(kDigitKeys[i])) Player->SetWeapon.TryStart(i + 1);
    }
    if (Input::GetKeyDown(pf::Key::PageDown)) Player->SetPrevWeapon.Try();
    if (Input::GetKeyDown(pf::Key::PageUp)) Player->SetNextWeapon.Try();
    if (Input::GetButtonDown("ClearWeapon")) Player->SetWeapon.TryStart(0);
}

void vp_FPInput::MyInputHandle() {
    // Only puts the weapon away, on release; no item is dropped here.
    if (Input::GetButtonUp("DropItem")) Player->SetWeapon.TryStart(0);
}

// Outside centre mode, a tap on the look area turns the view toward the touched point. The press
// position is remembered, and the release counts as a tap only if the pointer is back at exactly
// that position, so even one pixel of difference makes it a drag.
void vp_FPInput::MyInputLookAt() {
    if (!_FPCamera) {
        if (pf::GameObject* cam = pf::Engine::Get().Find("FPSCamera")) _FPCamera = cam->GetComponent<pf::FPCamera>();
    }
    // In centre-crosshair mode a tap places at the crosshair instead (InputPlace).
    if (centreCrosshair_) return;
    if (Input::GetTouchButtonDown("LookAt")) _MouseDown = glm::vec3(Input::mousePosition(), 0.0f);
    if (!Input::GetTouchButtonUp("LookAt")) return;
    const glm::vec2 pointer = Input::mousePosition();
    if (pointer.x != _MouseDown.x || pointer.y != _MouseDown.y) return;  // a drag, not a tap
    pf::FPCamera* fp = _FPCamera.get();
    pf::CameraComponent* cam = fp ? fp->GetComponent<pf::CameraComponent>() : nullptr;
    if (!cam) return;
    const pf::Ray ray = cam->ScreenPointToRay(glm::vec2(_MouseDown));
    pf::Transform& t = fp->transform();
    // The target is one step along the ray through the touched pixel. Turning the transform yields
    // the angles, which are then handed to the camera's own pitch and yaw.
    t.LookAt(ray.origin + ray.direction);
    const glm::vec3 e = t.eulerAngles();
    fp->Pitch = PitchFromEulerX(e.x);
    fp->SetYaw(e.y);
    pf::Log::Info("LookAt");
}

// --- camera settings --------------------------------------------------------------------

glm::vec2 vp_FPInput::MouseSensitivity() const { return m_FPCamera ? m_FPCamera->MouseSensitivity : glm::vec2(0.0f); }
int vp_FPInput::MouseSmoothSteps() const { return m_FPCamera ? m_FPCamera->MouseSmoothSteps() : 0; }
void vp_FPInput::SetMouseSmoothSteps(int steps) {
    if (m_FPCamera) m_FPCamera->SetMouseSmoothSteps(steps);
}
float vp_FPInput::MouseSmoothWeight() const { return m_FPCamera ? m_FPCamera->MouseSmoothWeight() : 0.0f; }
void vp_FPInput::SetMouseSmoothWeight(float weight) {
    if (m_FPCamera) m_FPCamera->SetMouseSmoothWeight(weight);
}
bool vp_FPInput::MouseAcceleration() const { return m_FPCamera && m_FPCamera->MouseAcceleration; }
float vp_FPInput::MouseAccelerationThreshold() const {
    return m_FPCamera ? m_FPCamera->MouseAccelerationThreshold : 0.0f;
}
