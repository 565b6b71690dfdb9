#pragma once
// What play shows over the world besides the crosshair: the player's health, top
// left, and the hotbar at the bottom: the two hands (the claws, key 1, and the held
// block, key 2) with the one in hand framed, then the first row of the inventory,
// each cell with its item's atlas icon and count as the inventory window shows it.
// It reads the player every frame and keeps nothing of its own.
//
// Both keep to the screen's edges at any shape. They are laid out for 1280 x 720
// and scaled with the screen, but never below kMinScale, so a phone can read them;
// while the on-screen controls show, the hotbar also shrinks and shifts to fit
// between the controls at the bottom (the stick, Jump, Attack), whatever their size,
// or, where there is too little room between them, stands over them.
#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
class TouchControls;
class FPPlayerDamageHandler;
class FPWeaponInventory;
class Label;
class TextureWidget;
}
class G_PlyaerData;

class PlayHud : public pf::ComponentT<PlayHud> {
public:
    static constexpr int kRowCells = 9;  // the inventory's first row
    static constexpr int kHands = 2;     // weapon slots 1 and 2
    static constexpr float kMinScale = 0.8f;
    static constexpr float kBarWidth = 558.0f;  // the hotbar, in layout units
    static constexpr float kTouchMargin = 8.0f; // pixels kept free beside a control

    struct Cell {
        pf::Ref<pf::TextureWidget> icon;
        pf::Ref<pf::Label> count;
    };
    std::array<Cell, kRowCells> _cells;
    std::array<pf::Ref<pf::TextureWidget>, kHands> _hands;  // the hand cells' backs
    pf::Ref<pf::TextureWidget> _heldFrame;                  // around the hand in use
    pf::Ref<pf::GameObject> _topLeft;  // the health hangs from the top left corner
    pf::Ref<pf::GameObject> _bottom;   // the hotbar from the middle of the bottom edge
    pf::Ref<pf::TextureWidget> _healthFill;
    pf::Ref<pf::Label> _healthLabel;
    float _healthWidth = 0.0f;  // of the full bar, canvas units; its left edge stays put
    float _healthLeft = 0.0f;

    void LateUpdate() override;

    // Window pixels per layout unit for a `screen` of pixels, and the middle of the
    // hotbar (pixels from the left); `touch` is the on-screen controls when they show.
    // With `lift`, where there is not room for the bar at the bar's full width
    // between them (a phone held upright) the bar goes over the bottom controls
    // instead, across the screen, `lift` pixels up from the bottom edge.
    static float Scale(glm::vec2 screen, const pf::TouchControls* touch, float* barCentre, float* lift = nullptr);
    // The top edge (pixels from the top) of the on-screen controls of the bottom half.
    static float ControlsTop(glm::vec2 screen, const pf::TouchControls& touch);

    // The weapon slot the frame marks (1, 2), 0 for none; -1 before the first frame.
    int heldSlot() const { return held_; }

private:
    void Layout();
    void ShowRow();
    void ShowHeld();
    void ShowHealth();

    pf::Ref<G_PlyaerData> player_;
    pf::Ref<pf::FPWeaponInventory> weapons_;
    pf::Ref<pf::FPPlayerDamageHandler> health_;
    int held_ = -1;
};
