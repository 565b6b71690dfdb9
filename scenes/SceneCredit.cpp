// "scene_credit": who made the game and what it is made with; back to the title with
// Back (or Escape), a click or after a while. In the bottom corners, over the click area: more games
// (the ad wall) and our store page.
#include <string>

#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GameScenes.h"
#include "flow/SceneAutoAdvance.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"
#include "ads/ad_imobile_wall.h"
#include "ads/ad_myadd1.h"

namespace {

struct CreditLine {
    const char* text;
    float size;
};

constexpr CreditLine kCredits[] = {
    {"Cubeclaw", 56.0f},
    {"made by the Cubeclaw developers", 30.0f},
    {"", 16.0f},
    {"built with", 26.0f},
    {"SDL2", 26.0f},
    {"OpenGL, libepoxy and Mesa", 26.0f},
    {"Bullet Physics", 26.0f},
    {"Dear ImGui", 26.0f},
    {"OpenAL Soft", 26.0f},
    {"SQLite", 26.0f},
    {"zlib", 26.0f},
    {"stb", 26.0f},
    {"glm", 26.0f},
    {"GoogleTest and Google Benchmark", 26.0f},
};

} // namespace

void scene_credit::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    pf::GameObject* canvas = Canvas(e, "CreditCanvas");
    StandUpright(*canvas);
    pf::TextureWidget* backdrop = AddPanel(e, *canvas, "Backdrop", {0, 0}, kReference, {0.06f, 0.05f, 0.08f, 1.0f});
    backdrop->raycastTarget = false;
    CoverUpright(*backdrop);
    float y = 300.0f;
    int n = 0;
    for (const CreditLine& line : kCredits) {
        AddLabel(e, *canvas, "lblCredit" + std::to_string(n++), line.text, {0.0f, y}, line.size);
        y -= line.size + 14.0f;
    }

    auto* next = e.CreateObject("CreditFlow")->AddComponent<SceneAutoAdvance>([](SceneAutoAdvance& a) {
        a._NextScene = std::string(GameScenes::kMainMenu);
        a._waitSeconds = 15.0f;
    });
    pf::Button* click = AddClickArea(e, *canvas, "CreditClick", kClickAreaDepth);
    CoverUpright(*click);
    OnClick(*click, *next, "OnClick", [next] { next->OnClick(); });
    // A way back that says so; Escape and the pad's B press it.
    pf::Button* back = AddButton(e, *canvas, "btnCreditBack", "Back", {0, -310}, {160, 60});
    back->depth = kClickAreaDepth + 1;
    back->cancels = true;
    OnClick(*back, *next, "OnBack", [next] { next->OnClick(); });
    // Upright the adverts stand side by side under the last line, the way back in the
    // top right corner.
    Upright(*back, {170, 350});
    auto* wall = scene_ads::AddAdWall(e, canvas, {-500, -310}, kClickAreaDepth + 1);
    auto* store = scene_ads::AddStoreButton(e, canvas, {500, -310}, kClickAreaDepth + 1);
    Upright(*wall, {-130, -360});
    Upright(*store, {130, -360});
    for (pf::Component* c : {static_cast<pf::Component*>(back), static_cast<pf::Component*>(wall),
                             static_cast<pf::Component*>(store)})
        Sideways(*c);
}
