#pragma once
// Lays the full-screen house ad out for the window it is on, every frame: on a
// window wide enough, the picture at the left and the texts in a column to its
// right (640 x 320 units at most); on a narrow upright one (a phone held upright)
// the picture on top and the texts under it. Whatever remains too big for a tiny
// window is scaled down to fit, the texts with it, while the close button keeps its
// own size (44 units, a fingertip) in the card's top-right corner, on screen.

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class Button;
class Label;
class TextureWidget;

class HouseAdCardFit : public ComponentT<HouseAdCardFit> {
public:
    static constexpr glm::vec2 kWideSize{640.0f, 320.0f};
    static constexpr float kUprightWidth = 420.0f;  // at most
    static constexpr float kMargin = 8.0f;           // kept clear at the window's edges
    static constexpr float kCloseSize = 44.0f;
    static constexpr float kTextSize = 20.0f;

    Ref<Button> ad;
    Ref<TextureWidget> picture;
    Ref<Label> title;
    Ref<Label> description;
    Ref<Label> sponsor;
    Ref<Button> close;

    // Lays the card out for a canvas of that many units.
    void Fit(glm::vec2 canvas);

    void Awake() override;
    void Update() override;

private:
    void FitWide(glm::vec2 size);
    void FitUpright(glm::vec2 size);
    glm::vec2 fittedFor_{-1.0f};  // the canvas of the last Fit: the next frame's is mostly the same
};

} // namespace pf
