/*
 * Ties the pause menu's buttons to the platform menu and the configuration window. LateUpdate
 * copies the menu's open state to the window, so the handlers never hide it themselves. Without a
 * configuration window both ways out log an error and do nothing.
 */
#include "flow/PauseMenuWindow.h"

#include "core/G_GameState.h"
#include "flow/G_WndConfigHandler.h"
#include "flow/WndController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPPause.h"
#include "platform/ui/PauseMenu.h"

namespace {

void CloseMenu() {
    if (pf::PauseMenu* menu = pf::PauseMenu::Current()) menu->Close();
}

G_WndConfigHandler* Config() {
    G_WndConfigHandler* config = G_WndConfigHandler::InScene(pf::Engine::Get());
    if (!config) pf::Log::Error("PauseMenuWindow: no configuration window to save through");
    return config;
}

} // namespace

void PauseMenuWindow::LateUpdate() {
    const pf::PauseMenu* menu = pf::PauseMenu::Current();
    WndController::MySetActive(_window.get(), menu && menu->isOpen());
}

void PauseMenuWindow::OnClick_resume() { CloseMenu(); }

void PauseMenuWindow::OnClick_settings() {
    // Closing comes first, so the game ends up paused in CONFIG whatever the close did to the
    // pause.
    CloseMenu();
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
}

void PauseMenuWindow::OnClick_quitToTitle() {
    if (G_WndConfigHandler* config = Config()) config->OnButton_saveExitGame();
}

void PauseMenuWindow::OnClick_saveAndQuit() {
    if (G_WndConfigHandler* config = Config()) config->SaveAndQuit();
}
