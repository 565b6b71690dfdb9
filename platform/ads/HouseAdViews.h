#pragma once
// The widgets of our house ads: the full-screen card (a dark backdrop over the whole
// window, the ad in the middle and a close button named "btnAdClose") and the inline
// banner. Only layout lives here; HouseAdSdk binds the clicks.
#include <string>

#include <glm/vec2.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/engine/Ref.h"

namespace pf {

class Button;
class Engine;
class GameObject;
class HouseAdCardFit;
class Label;
class TextureWidget;

struct HouseAdCard {
    Ref<GameObject> root;  // "HouseAdCard": active while the ad shows
    Ref<Button> ad;        // the ad itself; a click follows it
    Ref<TextureWidget> picture;
    Ref<Label> title;
    Ref<Label> description;
    Ref<Label> sponsor;
    Ref<Button> close;     // "btnAdClose"
    Ref<HouseAdCardFit> fit;  // lays it out for the window, every frame
};

// Under `canvas`, hidden until ShowInCard.
HouseAdCard BuildHouseAdCard(Engine& engine, GameObject& canvas);
void ShowInCard(const HouseAdCard& card, const NativeAd& ad);

// Units of the inline ad types, as the ad networks size them.
glm::vec2 InlineAdSize(AdType type);
// A banner under `canvas`, kept at the given edge of the window; the returned button
// is the ad, for the caller to bind.
Button* BuildHouseAdBanner(Engine& engine, GameObject& canvas, const std::string& name, const NativeAd& ad,
                           AdType type, AdAlignH horizontal, AdAlignV vertical);

} // namespace pf
