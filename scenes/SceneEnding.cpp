// "scene_ending": sunrise over the shrine; back to the title on a click or after a
// while. In the bottom corners, over the click area: more games (the ad wall) and
// our store page.
#include <string>

#include "scenes/FlowScenes.h"
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GameScenes.h"
#include "flow/SceneAutoAdvance.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "ads/ad_imobile_wall.h"
#include "ads/ad_myadd1.h"

void scene_ending::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    pf::GameObject* canvas = Canvas(e, "EndingCanvas");
    StandUpright(*canvas);
    CoverUpright(*AddPicture(e, *canvas, "EndingPicture", PictureTexture(menu_art::MakeEndingPicture()), {0, 0}, kReference));
    // Upright the long line a little smaller, to fit across.
    Upright(*AddLabel(e, *canvas, "lblEnding", "The shrine is quiet again.", {0, 280}, 48.0f, {0.20f, 0.12f, 0.10f, 1.0f}),
            {0, 280})->scale = 0.72f;
    AddLabel(e, *canvas, "lblThanks", "Thank you for playing", {0, 220}, 30.0f, {0.25f, 0.16f, 0.12f, 1.0f});

    auto* next = e.CreateObject("EndingFlow")->AddComponent<SceneAutoAdvance>([](SceneAutoAdvance& a) {
        a._NextScene = std::string(GameScenes::kMainMenu);
        a._waitSeconds = 12.0f;
    });
    pf::Button* click = AddClickArea(e, *canvas, "EndingClick", kClickAreaDepth);
    CoverUpright(*click);
    click->cancels = click->confirms = true;  // Escape and Return go on to the title as a click does
    OnClick(*click, *next, "OnClick", [next] { next->OnClick(); });
    auto* wall = scene_ads::AddAdWall(e, canvas, {-500, -310}, kClickAreaDepth + 1);
    auto* store = scene_ads::AddStoreButton(e, canvas, {500, -310}, kClickAreaDepth + 1);
    Upright(*wall, {-130, -330});
    Upright(*store, {130, -330});
    Sideways(*wall);
    Sideways(*store);
}
