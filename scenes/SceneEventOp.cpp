// "scene_event_op": the opening story, one picture a click, then the area select.
#include "scenes/FlowScenes.h"
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GameScenes.h"
#include "flow/SinarioController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"

void scene_event_op::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    scene_ads::AddInterstitial(e);  // shown after the last page
    pf::GameObject* canvas = Canvas(e, "StoryCanvas");
    StandUpright(*canvas);
    pf::TextureWidget* page = AddPicture(e, *canvas, "StoryPicture", nullptr, {0, 0}, kReference);
    // Upright the whole picture across the column, the hint under it.
    Upright(*page, {0, 0})->size = kReference * (kPortraitWidth / kReference.x);
    Upright(*AddLabel(e, *canvas, "lblHint", "click to go on", {520, -330}, 22.0f, {1.0f, 1.0f, 1.0f, 0.7f}),
            {0, -kReference.y * kPortraitWidth / kReference.x * 0.5f - 40.0f});

    auto* story = e.CreateObject("Story")->AddComponent<SinarioController>([&](SinarioController& s) {
        s._nextSceneName = std::string(GameScenes::kMapSelect);
        s._tgtUITexture = page;
        for (pf::Image& picture : menu_art::MakeStoryPictures()) s._SinarioTexture.push_back(PictureTexture(std::move(picture)));
    });
    pf::Button* click = AddClickArea(e, *canvas, "StoryClick", 5);
    CoverUpright(*click);
    OnClick(*click, *story, "OnClick", [story] { story->OnClick(); });
}
