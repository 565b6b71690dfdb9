// "scene_mainmenu": the title picture, Start, Play together, Settings, Credit and
// Exit, and the banner advert at the top.
#include "scenes/FlowScenes.h"
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/Menu_btnEvent.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

void scene_mainmenu::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    pf::GameObject* canvas = Canvas(e, "MenuCanvas");
    StandUpright(*canvas);  // everything but the picture sits on the centre line already
    CoverUpright(*AddPicture(e, *canvas, "TitlePicture", PictureTexture(menu_art::MakeTitlePicture()), {0, 0}, kReference));
    AddLabel(e, *canvas, "lblTitle", "CUBECLAW", {0, 210}, 96.0f, {1.0f, 0.93f, 0.80f, 1.0f});
    AddLabel(e, *canvas, "lblSubtitle", "wake, dig, fight", {0, 140}, 28.0f, {1.0f, 0.85f, 0.70f, 1.0f});

    Menu_btnEvent* menu = e.CreateObject("MenuHandler")->AddComponent<Menu_btnEvent>();
    pf::Button* start = AddButton(e, *canvas, "Start", "Start", {0, 0});
    start->confirms = true;  // Return starts
    OnClick(*start, *menu, "OnClick_Start", [menu] { menu->OnClick_Start(); });
    pf::GameObject* together = BuildPlayTogether(e, *canvas);
    pf::Button* playTogether = AddButton(e, *canvas, "btnPlayTogether", "Play together", {0, -70});
    OnClick(*playTogether, *menu, "OnClick_PlayTogether", [together] { together->SetActive(true); });
    // Settings before playing, between the ways to play and the rest.
    pf::GameObject* settings = BuildTitleSettings(e, *canvas);
    pf::Button* settingsButton = AddButton(e, *canvas, "btnSettings", "Settings", {0, -140});
    OnClick(*settingsButton, *menu, "OnClick_Settings", [settings] { settings->SetActive(true); });
    pf::Button* credit = AddButton(e, *canvas, "Credit", "Credit", {0, -210});
    OnClick(*credit, *menu, "OnClick_Credit", [menu] { menu->OnClick_Credit(); });
    pf::Button* exit = AddButton(e, *canvas, "Exit", "Exit", {0, -280});
    OnClick(*exit, *menu, "OnClick_MenuExit", [menu] { menu->OnClick_MenuExit(); });
    // Sideways the column comes apart about its middle, under the subtitle, with Play
    // together beside Start so that four rows fit the shortest phone.
    SidewaysColumn({start, playTogether, settingsButton, credit, exit}, 70.0f, -80.0f);
    SidewaysNudge(*start, {-145.0f, 0.0f});
    SidewaysNudge(*playTogether, {145.0f, 70.0f});
    for (pf::Button* b : {settingsButton, credit, exit}) SidewaysNudge(*b, {0.0f, 70.0f});
    scene_ads::AddBanner(e);
}
