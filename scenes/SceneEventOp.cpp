// "scene_event_op": the opening story, one picture a click, then the area select.
#include "scenes/FlowScenes.h"
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GameScenes.h"
#include "flow/GoOnHint.h"
#include "flow/SinarioController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/PortraitPlace.h"

void scene_event_op::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    scene_ads::AddInterstitial(e);  // shown after the last page
    pf::GameObject* canvas = Canvas(e, "StoryCanvas");
    StandUpright(*canvas);
    pf::TextureWidget* page = AddPicture(e, *canvas, "StoryPicture", nullptr, {0, 0}, kReference);
    // Upright the whole picture across the column, the hint under it. The hint is
    // readable over any page: full white on a dark band.
    Upright(*page, {0, 0})->size = kReference * (kPortraitWidth / kReference.x);
    const glm::vec2 uprightHint{0, -kReference.y * kPortraitWidth / kReference.x * 0.5f - 40.0f};
    pf::TextureWidget* band = AddPanel(e, *canvas, "HintBand", {470, -318}, {300, 52}, {0.0f, 0.0f, 0.0f, 0.62f});
    band->raycastTarget = false;
    Upright(*band, uprightHint);
    pf::Label* hint = AddLabel(e, *canvas, "lblHint", GoOnHint::kClick, {470, -318}, 30.0f);
    hint->gameObject()->AddComponent<GoOnHint>();
    Upright(*hint, uprightHint);

    auto* story = e.CreateObject("Story")->AddComponent<SinarioController>([&](SinarioController& s) {
        s._nextSceneName = std::string(GameScenes::kMapSelect);
        s._tgtUITexture = page;
        for (pf::Image& picture : menu_art::MakeStoryPictures()) s._SinarioTexture.push_back(PictureTexture(std::move(picture)));
    });
    pf::Button* click = AddClickArea(e, *canvas, "StoryClick", 5);
    CoverUpright(*click);
    OnClick(*click, *story, "OnClick", [story] { story->OnClick(); });
}
