// The play scene's pause menu "wndPauseMenu", the game's own window over a dimmed
// view: the creature's cube, "Paused", Resume, Settings, Save and quit to title and,
// where the program can end, Save and quit to desktop.
#include "art/MenuArt.h"
#include "flow/MenuKit.h"
#include "flow/PauseMenuWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "scenes/FlowScenes.h"

namespace {

constexpr int kMenuDepth = 35;  // over the windows; it never opens with one of them
constexpr glm::vec2 kButtonSize{400.0f, 56.0f};

struct Row {
    const char* name;
    const char* text;
    void (PauseMenuWindow::*click)();
    const char* handler;
};

} // namespace

void BuildPauseMenuWindow(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    // The dimmed view: it also keeps clicks from what lies under the menu.
    pf::TextureWidget* shade = AddPanel(e, canvas, std::string(PauseMenuWindow::kWindowName), {0, 0}, kReference,
                                        {0.0f, 0.0f, 0.0f, 0.45f});
    shade->depth = kMenuDepth;
    pf::GameObject* window = shade->gameObject();
    CoverUpright(*shade);
    const bool desktop = pf::QuitLeavesToDesktop();
    const float height = desktop ? 460.0f : 390.0f;
    pf::TextureWidget* box = AddPanel(e, *window, "pnlPauseMenu", {0, 0}, {480, height}, glm::vec4(glm::vec3(kPanelColor), 0.94f));
    box->depth = kMenuDepth;
    const float top = height / 2.0f;
    AddPicture(e, *window, "picPauseMenu", PictureTexture(menu_art::MakeIconPicture(64)), {0, top - 56}, {64, 64})
        ->depth = kMenuDepth;
    AddLabel(e, *window, "lblPaused", "Paused", {0, top - 118}, 40.0f, {1.0f, 0.93f, 0.80f, 1.0f})->depth = kMenuDepth;

    PauseMenuWindow* menu = e.CreateObject("PauseMenuWindow")->AddComponent<PauseMenuWindow>();
    menu->_window = window;
    const Row rows[] = {
        {"btnMenuResume", "Resume", &PauseMenuWindow::OnClick_resume, "OnClick_resume"},
        {"btnMenuSettings", "Settings", &PauseMenuWindow::OnClick_settings, "OnClick_settings"},
        {"btnMenuTitle", "Save and quit to title", &PauseMenuWindow::OnClick_quitToTitle, "OnClick_quitToTitle"},
        {"btnMenuQuit", "Save and quit to desktop", &PauseMenuWindow::OnClick_saveAndQuit, "OnClick_saveAndQuit"},
    };
    float y = top - 190;
    for (const Row& row : rows) {
        if (!desktop && row.click == &PauseMenuWindow::OnClick_saveAndQuit) continue;
        pf::Button* button = AddButton(e, *window, row.name, row.text, {0, y}, kButtonSize);
        button->depth = kMenuDepth;
        button->cancels = row.click == &PauseMenuWindow::OnClick_resume;  // the pad's B goes back to play
        OnClick(*button, *menu, row.handler, [menu, click = row.click] { (menu->*click)(); });
        y -= 70.0f;
    }
    // Upright: the box and its rows stand in the column, the shade covers it.
    UprightWindow(*window, {480.0f, height}, kUprightWindowWidth);
    // Sideways its rows come apart to a thumb's height.
    SidewaysWindow(*window, 70.0f, height);
    window->SetActive(false);
}
