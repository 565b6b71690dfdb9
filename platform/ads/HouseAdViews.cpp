#include "platform/ads/HouseAdViews.h"

#include <algorithm>

#include "platform/ads/HouseAdAnchor.h"
#include "platform/ads/HouseAdCardFit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

namespace pf {

namespace {

// Our colours: the slate of the game's windows and the gold of its titles.
constexpr glm::vec4 kPanel{0.10f, 0.12f, 0.16f, 0.97f};
constexpr glm::vec4 kPanelHover{0.14f, 0.16f, 0.21f, 0.98f};
constexpr glm::vec4 kTitle{0.98f, 0.84f, 0.36f, 1.0f};
constexpr glm::vec4 kText{0.88f, 0.89f, 0.92f, 1.0f};
constexpr glm::vec4 kSponsor{0.62f, 0.64f, 0.70f, 1.0f};


GameObject* Child(Engine& engine, GameObject& parent, const std::string& name, glm::vec2 position) {
    GameObject* o = engine.CreateObject(name, &parent);
    o->transform().localPosition = {position.x, position.y, 0.0f};
    return o;
}

Label* AddLabel(Engine& engine, GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                float fontSize, glm::vec4 color) {
    return Child(engine, parent, name, position)->AddComponent<Label>([&](Label& l) {
        l.size = size;
        l.fontSize = fontSize;
        l.color = color;
        l.alignment = TextAlign::Left;
    });
}

void SetPanelColours(Button& b) {
    b.normalColor = kPanel;
    b.hoverColor = kPanelHover;
    b.pressedColor = kPanel * 0.8f;
}

} // namespace

HouseAdCard BuildHouseAdCard(Engine& engine, GameObject& canvas) {
    HouseAdCard card;
    GameObject* root = Child(engine, canvas, "HouseAdCard", {0, 0});
    card.root = root;
    // The backdrop takes the pointer, so nothing under the ad can be clicked.
    GameObject* backdrop = Child(engine, *root, "HouseAdBackdrop", {0, 0});
    backdrop->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.color = {0.0f, 0.0f, 0.0f, 0.72f};
        w.raycastTarget = true;
    });
    backdrop->AddComponent<HouseAdAnchor>([](HouseAdAnchor& a) { a.fillScreen = true; });

    GameObject* ad = Child(engine, *root, "HouseAdFullScreen", {0, 0});
    card.ad = ad->AddComponent<Button>([&](Button& b) {
        b.size = HouseAdCardFit::kWideSize;
        SetPanelColours(b);
    });
    // Where each part goes is the fit's to say, for the window at hand.
    card.picture = Child(engine, *ad, "HouseAdPicture", {0, 0})->AddComponent<TextureWidget>();
    card.title = AddLabel(engine, *ad, "HouseAdTitle", {0, 0}, {1, 1}, 30.0f, kTitle);
    card.description = AddLabel(engine, *ad, "HouseAdText", {0, 0}, {1, 1}, HouseAdCardFit::kTextSize, kText);
    card.description->wrap = true;  // to the column the fit gives it
    card.sponsor = AddLabel(engine, *ad, "HouseAdSponsor", {0, 0}, {1, 1}, 16.0f, kSponsor);
    // In the card's top-right corner, above the ad so a press there closes it.
    GameObject* close = Child(engine, *root, "btnAdClose", {0, 0});
    card.close = close->AddComponent<Button>([](Button& b) {
        b.size = glm::vec2(HouseAdCardFit::kCloseSize);
        b.minPixels = glm::vec2(HouseAdCardFit::kCloseSize);
        b.text = std::string("X");  // a move: GCC 12 misreads the literal assignment (-Wrestrict)
        b.fontSize = 24.0f;
        b.depth = 1;
        b.cancels = true;
    });
    card.fit = root->AddComponent<HouseAdCardFit>([&](HouseAdCardFit& f) {
        f.ad = card.ad;
        f.picture = card.picture;
        f.title = card.title;
        f.description = card.description;
        f.sponsor = card.sponsor;
        f.close = card.close;
    });
    root->SetActive(false);
    return card;
}

void ShowInCard(const HouseAdCard& card, const NativeAd& ad) {
    if (card.picture) card.picture->texture = ad.image;
    if (card.title) card.title->text = ad.title;
    if (card.sponsor) card.sponsor->text = "Ad - " + ad.sponsored;
    if (card.description) card.description->text = ad.description;
    if (card.fit) card.fit->Fit(HouseAdAnchor::CanvasSizeOf(card.fit->transform()));
    if (card.root) card.root->SetActive(true);
}

glm::vec2 InlineAdSize(AdType type) {
    switch (type) {
    case AdType::Banner: return {320, 50};
    case AdType::BigBanner: return {320, 100};
    case AdType::MediumRectangle: return {300, 250};
    }
    return {320, 50};
}

Button* BuildHouseAdBanner(Engine& engine, GameObject& canvas, const std::string& name, const NativeAd& ad,
                           AdType type, AdAlignH horizontal, AdAlignV vertical) {
    const glm::vec2 size = InlineAdSize(type);
    GameObject* root = Child(engine, canvas, name, {0, 0});
    Button* button = root->AddComponent<Button>([&](Button& b) {
        b.size = size;
        SetPanelColours(b);
        // It lies at the top of a menu, where a pad's first press would put the
        // focus; the menu's own buttons come first.
        b.navigable = false;
    });
    root->AddComponent<HouseAdAnchor>([&](HouseAdAnchor& a) {
        a.horizontal = horizontal;
        a.vertical = vertical;
    });
    // The picture fills the height at the left; the texts take the rest.
    const float side = std::min(size.y, size.x * 0.4f) - 8.0f;
    const float left = -size.x * 0.5f;
    Child(engine, *root, name + " picture", {left + 4.0f + side * 0.5f, 0})->AddComponent<TextureWidget>(
        [&](TextureWidget& w) {
            w.size = {side, side};
            w.texture = ad.image;
        });
    const float textWidth = size.x - side - 16.0f;
    const float textX = left + side + 12.0f + textWidth * 0.5f;
    AddLabel(engine, *root, name + " title", {textX, size.y * 0.18f}, {textWidth, size.y * 0.4f}, 18.0f, kTitle)
        ->text = ad.title;
    AddLabel(engine, *root, name + " sponsor", {textX, -size.y * 0.25f}, {textWidth, size.y * 0.3f}, 12.0f, kSponsor)
        ->text = "Ad - " + ad.sponsored;
    return button;
}

} // namespace pf
