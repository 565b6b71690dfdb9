/*
 * Sends each title-menu click either to a scene change or to the engine's quit request.
 */
#include "flow/Menu_btnEvent.h"

#include "flow/GameScenes.h"
#include "platform/engine/Engine.h"

void Menu_btnEvent::OnClick_Start() { GameScenes::Change(GameScenes::kNewLoad); }

void Menu_btnEvent::OnClick_MenuExit() { pf::Engine::Get().Quit(); }

void Menu_btnEvent::OnClick_Credit() { GameScenes::Change(GameScenes::kCredit); }
