/*
 * Places the parts of the advert card by arithmetic on the canvas size. Fit() picks the layout,
 * lets FitWide() or FitUpright() set the card's size and its parts, then reads that size back to
 * scale the card and to place the close button. Positions count from the centre with y up. A
 * missing part is skipped, but without the card nothing is laid out.
 */
#include "platform/ads/HouseAdCardFit.h"

#include <algorithm>

#include "platform/ads/HouseAdAnchor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

namespace pf {

namespace {

constexpr float kPad = 20.0f;
constexpr float kTitleHeight = 40.0f;
constexpr float kTextHeight = 120.0f;  // five lines of the description
constexpr float kSponsorHeight = 24.0f;
// Narrower than this (after the margins) the card stands upright.
constexpr float kUprightBelow = 560.0f;

void Put(Widget* w, glm::vec2 at, glm::vec2 size) {
    if (!w) return;
    w->setLocalPosition(at);
    w->size = size;
}

} // namespace

void HouseAdCardFit::Awake() { Fit(HouseAdAnchor::CanvasSizeOf(transform())); }
void HouseAdCardFit::Update() {
    // Laid out again only for a canvas of another size (a turned or resized screen);
    // a new advert's texts are fitted by whoever shows it.
    const glm::vec2 canvas = HouseAdAnchor::CanvasSizeOf(transform());
    if (canvas != fittedFor_) Fit(canvas);
}

void HouseAdCardFit::Fit(glm::vec2 canvas) {
    // Returning before `fittedFor_` is set makes Update() try again on later frames until there is
    // a card.
    if (!ad) return;
    fittedFor_ = canvas;
    // At least one unit, so the scale below stays positive on a canvas smaller than its margins.
    const glm::vec2 room = glm::max(canvas - glm::vec2(2.0f * kMargin), glm::vec2(1.0f));
    const bool upright = room.x < kUprightBelow && room.y > room.x;
    if (upright) FitUpright({std::clamp(room.x, 280.0f, kUprightWidth), 0.0f});
    else FitWide({std::clamp(room.x, 440.0f, kWideSize.x), std::clamp(room.y, 260.0f, kWideSize.y)});
    const glm::vec2 size = ad->size;
    // The layouts have a least width, so a small canvas needs this: 240 x 400 leaves room for 224
    // x 384, the upright card is clamped to 280 wide and the scale becomes 0.8.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    ad->setLocalPosition({0.0f, 0.0f});
    ad->setLocalScale({scale, scale});
    const glm::vec2 footprint = size * scale;
    // Measured from the card's scaled corner, half the button and 4 units inwards: a 640 x 320
    // card at full scale puts it at (294, 134).
    if (close) close->setLocalPosition(footprint * 0.5f - glm::vec2(kCloseSize * 0.5f + 4.0f));
}

void HouseAdCardFit::FitWide(glm::vec2 size) {
    ad->size = size;
    // A 440 wide card gets a picture of 132 units, a 640 wide one the full 192, which leaves 366
    // for the texts.
    const float side = std::min({192.0f, size.y - 2.0f * kPad - 24.0f, size.x * 0.3f});
    const float left = -size.x * 0.5f + kPad;
    Put(picture.get(), {left + side * 0.5f, 10.0f}, {side, side});
    const float textLeft = left + side + kPad;
    // Clear of the close button at the right.
    const float width = size.x * 0.5f - kPad - kCloseSize * 0.5f - textLeft;
    const float x = textLeft + width * 0.5f;
    const float top = size.y * 0.5f;
    Put(title.get(), {x, top - kPad - kTitleHeight * 0.5f - 20.0f}, {width, kTitleHeight});
    Put(description.get(), {x, 10.0f}, {width, kTextHeight});
    Put(sponsor.get(), {x, -top + kPad + kSponsorHeight * 0.5f}, {width, kSponsorHeight});
}

// Uses only the width; the height is the sum of the parts and gaps, 412 for a card 420 wide. `y`
// then walks down from the top by the same amounts, so a changed gap must be changed in both
// places.
void HouseAdCardFit::FitUpright(glm::vec2 size) {
    const float side = std::min(160.0f, size.x * 0.42f);
    const float width = size.x - 2.0f * kPad;
    const float height = kPad + side + 12.0f + kTitleHeight + 8.0f + kTextHeight + 8.0f + kSponsorHeight + kPad;
    ad->size = {size.x, height};
    float y = height * 0.5f - kPad;
    Put(picture.get(), {0.0f, y - side * 0.5f}, {side, side});
    y -= side + 12.0f;
    Put(title.get(), {0.0f, y - kTitleHeight * 0.5f}, {width, kTitleHeight});
    y -= kTitleHeight + 8.0f;
    Put(description.get(), {0.0f, y - kTextHeight * 0.5f}, {width, kTextHeight});
    y -= kTextHeight + 8.0f;
    Put(sponsor.get(), {0.0f, y - kSponsorHeight * 0.5f}, {width, kSponsorHeight});
}

} // namespace pf
