#include "flow/SlotWorldLoader.h"

#include <string>

#include "core/G_GameData.h"
#include "core/G_GameState.h"
#include "flow/Msgbox_notice.h"
#include "flow/SaveSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPPause.h"

void SlotWorldLoader::Start() {
    const int slot = G_GameData::Instance()._NowSaveData;
    if (slot == SaveSlot::kNoSlot) return;
    if (!SaveSlot::HasWorld(slot)) {
        pf::Log::Info("save slot " + std::to_string(slot) + ": new world");
        return;
    }
    if (SaveSlot::LoadWorld(slot)) return;
    // The next save would write over the file that did not load: it goes aside first,
    // and the player hears of it before playing on.
    std::optional<std::string> kept = SaveSlot::KeepAside(slot);
    std::string text = "The world of slot " + std::to_string(slot) + " could not be read.\n";
    text += kept ? "Its file was kept aside as " + std::string(kept->substr(kept->rfind('/') + 1)) + ".\n"
                 : std::string("Its file could not be moved aside.\n");
    text += "A new world starts.";
    pf::Log::Info("save slot " + std::to_string(slot) + ": new world in place of the unreadable one");
    // Play waits behind the configuration window until the notice is read.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    pf::GameObject* box = pf::Engine::Get().FindIncludingInactive(Msgbox_notice::kName);
    Msgbox_notice* notice = box ? box->GetComponent<Msgbox_notice>() : nullptr;
    if (notice) notice->Show(text);
    else pf::Log::Error("save slot " + std::to_string(slot) + ": no notice box to tell the player");
}
