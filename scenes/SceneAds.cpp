/*
 * Builds the ad objects that scenes ask for and binds their clicks. The interstitial and the
 * banner are bare objects carrying one component, while the native panel, the wall button and the
 * store button get a parent from CanvasOr and a position under it from Place. In those three the
 * widgets come first, then the ad component is added and bound to a button's click. The upright
 * overload runs the plain one and then gives the finished parts a second placement.
 */
#include "scenes/SceneAds.h"

#include <string>

#include "ads/ad_imobbile_inter.h"
#include "ads/ad_imobile_banner.h"
#include "ads/ad_imobile_nativeWide.h"
#include "ads/ad_imobile_wall.h"
#include "ads/ad_myadd1.h"
#include "flow/MenuKit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"

namespace {

// The lookup by name lets several placements with a null canvas share one "AdCanvas": the first
// call creates it and later calls find it.
pf::GameObject* CanvasOr(pf::Engine& e, pf::GameObject* canvas) {
    if (canvas) return canvas;
    if (pf::GameObject* made = e.Find("AdCanvas")) return made;
    pf::GameObject* o = e.CreateObject("AdCanvas");
    o->AddComponent<pf::UIRoot>([](pf::UIRoot& r) { r.referenceResolution = {1280.0f, 720.0f}; });
    return o;
}

// The position is local to the parent, so a panel's children move with the panel.
pf::GameObject* Place(pf::Engine& e, const std::string& name, pf::GameObject* parent, glm::vec2 position) {
    pf::GameObject* o = e.CreateObject(name, parent);
    o->transform().localPosition = {position.x, position.y, 0.0f};
    return o;
}

// With the panel's x of 40 the 440 units run from -180 to 260, between the image, which ends at
// -194, and the close button, which starts at 268.
pf::Label* PanelLabel(pf::Engine& e, pf::GameObject* panel, const char* name, glm::vec2 position, float height,
                      float fontSize) {
    return Place(e, name, panel, position)->AddComponent<pf::Label>([&](pf::Label& l) {
        l.size = {440.0f, height};
        l.fontSize = fontSize;
        l.alignment = pf::TextAlign::Left;
    });
}

// At {-500, -310} on a 1280 x 720 canvas the button spans x -600 to -400 and y -340 to -280,
// inside the edges at -640 and -360.
pf::Button* TextButton(pf::Engine& e, const char* name, pf::GameObject* canvas, glm::vec2 position,
                       const char* text, int depth) {
    return Place(e, name, CanvasOr(e, canvas), position)->AddComponent<pf::Button>([&](pf::Button& b) {
        b.size = {200.0f, 60.0f};
        b.text = text;
        b.depth = depth;
    });
}

} // namespace

namespace scene_ads {

// Nothing here looks for an earlier object, so each call makes another one.
ad_imobbile_inter* AddInterstitial(pf::Engine& e, bool dontDestroy) {
    return e.CreateObject("ad_imobbile_inter")->AddComponent<ad_imobbile_inter>(
        [&](ad_imobbile_inter& a) { a._dontDestory = dontDestroy; });
}

ad_imobile_banner* AddBanner(pf::Engine& e, bool dontDestroy) {
    return e.CreateObject("ad_imobile_banner")->AddComponent<ad_imobile_banner>(
        [&](ad_imobile_banner& a) { a._dontDestory = dontDestroy; });
}

// The image and labels are made before the ad component because its initialiser stores pointers to
// them. The panel's own background is a Button, which the upright overload later fetches by type
// to resize it.
ad_imobile_nativeWide* AddNativePanel(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position) {
    pf::GameObject* panel = Place(e, "ad_imobile_nativeWide", CanvasOr(e, canvas), position);
    panel->AddComponent<pf::Button>([](pf::Button& b) {
        b.size = {640.0f, 140.0f};
        b.normalColor = {0.10f, 0.12f, 0.16f, 0.95f};
        b.hoverColor = {0.14f, 0.16f, 0.21f, 0.97f};
    });
    pf::TextureWidget* image = Place(e, "AdImage", panel, {-250.0f, 0.0f})->AddComponent<pf::TextureWidget>(
        [](pf::TextureWidget& w) { w.size = {112.0f, 112.0f}; });
    pf::Label* title = PanelLabel(e, panel, "AdTitle", {40.0f, 40.0f}, 32.0f, 24.0f);
    pf::Label* text = PanelLabel(e, panel, "AdDescription", {40.0f, 0.0f}, 44.0f, 18.0f);
    pf::Label* sponsor = PanelLabel(e, panel, "AdSponcered", {40.0f, -46.0f}, 22.0f, 16.0f);
    ad_imobile_nativeWide* ad = panel->AddComponent<ad_imobile_nativeWide>([&](ad_imobile_nativeWide& a) {
        a.AdTitle = title;
        a.AdDescription = text;
        a.AdSponcered = sponsor;
        a.AdImage = image;
    });
    // Big enough for a finger.
    pf::Button* close = Place(e, "btnAdClose", panel, {292.0f, 42.0f})->AddComponent<pf::Button>([](pf::Button& b) {
        b.size = {48.0f, 48.0f};
        // At a third, 48 units come to 16 pixels, well under the 44 asked for here.
        b.minPixels = {44.0f, 44.0f};  // on a landscape phone the canvas draws at a third
        b.text = std::string("X");  // a move: GCC 12 misreads the literal assignment (-Wrestrict)
        b.cancels = true;
    });
    close->AddClick(*ad, "OnBtnClick", {}, [ad](const pf::ClickArgs& args) { ad->OnBtnClick(args.sender); });
    return ad;
}

// The upright position applies to the panel alone; the parts' places are relative to the panel, so
// they hold wherever it stands.
ad_imobile_nativeWide* AddNativePanel(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, glm::vec2 upright) {
    ad_imobile_nativeWide* ad = AddNativePanel(e, canvas, position);
    // Upright: 520 units across, the texts a column narrower, the close a fingertip.
    auto place = [](pf::Component* part, glm::vec2 at, glm::vec2 size) {
        // A null part is skipped, so a missing widget leaves the others placed.
        if (part) menu_kit::Upright(*part, at)->size = size;
    };
    place(ad->gameObject()->GetComponent<pf::Button>(), upright, {520.0f, 150.0f});
    place(ad->AdImage.get(), {-200.0f, 0.0f}, {100.0f, 100.0f});
    place(ad->AdTitle.get(), {55.0f, 40.0f}, {380.0f, 32.0f});
    place(ad->AdDescription.get(), {55.0f, 0.0f}, {380.0f, 44.0f});
    place(ad->AdSponcered.get(), {55.0f, -46.0f}, {380.0f, 22.0f});
    // The close button is not among the four widgets stored on the ad component, so it is found by
    // object name. Renaming it in the other overload without changing this would silently leave it
    // without an upright place.
    if (pf::Transform* close = ad->gameObject()->transform().Find("btnAdClose"))
        place(close->gameObject()->GetComponent<pf::Button>(), {218.0f, 39.0f}, {60.0f, 60.0f});
    return ad;
}

// The wall component sits on the button's own object, so a caller can hand the returned pointer to
// Upright or Sideways to place the button, as the credits and ending scenes do.
ad_imobile_wall* AddAdWall(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, int depth) {
    pf::Button* button = TextButton(e, "btnAdWall", canvas, position, "More games", depth);
    ad_imobile_wall* wall = button->gameObject()->AddComponent<ad_imobile_wall>();
    button->AddClick(*wall, "DoShow", {}, [wall](const pf::ClickArgs&) { wall->DoShow(); });
    return wall;
}

ad_myadd1* AddStoreButton(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, int depth) {
    pf::Button* button = TextButton(e, "btnStore", canvas, position, "Store page", depth);
    ad_myadd1* store = button->gameObject()->AddComponent<ad_myadd1>();
    button->AddClick(*store, "OnBtnClick", {}, [store](const pf::ClickArgs& args) { store->OnBtnClick(args.sender); });
    return store;
}

} // namespace scene_ads
