// "scene_map_select": the area select over the map picture; the marker shows the
// chosen area, Start goes into play. The native advert panel lies under the map,
// clear of the area buttons, until the player closes it.
#include <algorithm>
#include <string>

#include "scenes/FlowScenes.h"
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GUIMapSelectHandller.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"
#include "ads/ad_imobile_nativeWide.h"

namespace {

// A map pixel to the canvas: the picture covers the reference area.
glm::vec2 OnCanvas(glm::vec2 mapPixel) {
    const glm::vec2 scale = menu_kit::kReference / glm::vec2(menu_art::kWidth, menu_art::kHeight);
    return (mapPixel - glm::vec2(menu_art::kWidth, menu_art::kHeight) * 0.5f) * scale;
}

// Upright: the map across the top of the column, the areas in a column under it
// at the left, Start beside them, the advert panel at the bottom.
constexpr glm::vec2 kUprightMap{0.0f, 165.0f};
constexpr float kUprightAreaX = -130.0f;
constexpr float kUprightAreaTop = -20.0f;
constexpr float kUprightAreaStep = 70.0f;

glm::vec2 UprightArea(int i) { return {kUprightAreaX, kUprightAreaTop - kUprightAreaStep * float(i)}; }

} // namespace

void scene_map_select::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    pf::GameObject* canvas = Canvas(e, "MenuCanvas");
    StandUpright(*canvas);
    pf::TextureWidget* map =
        AddPicture(e, *canvas, "MapPicture", PictureTexture(menu_art::MakeAreaMapPicture()), {0, 0}, kReference);
    Upright(*map, kUprightMap)->size = kReference * (kPortraitWidth / kReference.x);
    Upright(*AddLabel(e, *canvas, "lblTitle", "Where do you wake?", {0, 320}, 40.0f), {0, 350});

    // Under the buttons, so the chosen one shows a golden frame.
    const int chosen = std::clamp(G_GameState::Instance()._selectMap, 0, 2);
    pf::TextureWidget* marker =
        AddPanel(e, *canvas, "SelectIcon", OnCanvas(menu_art::kAreaCentres[chosen]), {250, 80}, {1.0f, 0.82f, 0.25f, 1.0f});
    marker->raycastTarget = false;
    Upright(*marker, UprightArea(chosen));

    auto* handler = e.CreateObject("MapSelect")->AddComponent<GUIMapSelectHandller>(
        [&](GUIMapSelectHandller& h) { h._selectIconObj = marker->gameObject(); });
    const char* names[3] = {"eriaA", "eriaB", "eriaC"};
    const char* texts[3] = {"Grassland", "Forest", "Stone hills"};
    for (int i = 0; i < 3; ++i) {
        pf::Button* area = AddButton(e, *canvas, names[i], texts[i], OnCanvas(menu_art::kAreaCentres[i]), {230, 60});
        Upright(*area, UprightArea(i));
        Sideways(*area);
        area->AddClick(*handler, "OnSelectMap", {}, [handler](const pf::ClickArgs& args) {
            PlayClick();
            handler->OnSelectMap(args.sender);
        });
    }
    pf::Button* start = AddButton(e, *canvas, "Start", "Start", {480, -300}, {230, 60});
    Upright(*start, {130, UprightArea(1).y});
    Sideways(*start);
    OnClick(*start, *handler, "OnStart", [handler] { handler->OnStart(); });
    scene_ads::AddNativePanel(e, canvas, {0, -255}, {0, -300});
}
