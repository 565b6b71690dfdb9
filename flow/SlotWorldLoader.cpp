/*
 * Decides at scene start what the current slot gives back. Start loads the world and, only if that
 * worked, calls LoadPlayer, which fills player_ or leaves it empty. Update then applies player_
 * once and switches the component off. Files that do not read are renamed out of the way before
 * play goes on, and Tell stops the game to show what happened.
 */
#include "flow/SlotWorldLoader.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/G_GameData.h"
#include "core/G_GameState.h"
#include "flow/Msgbox_notice.h"
#include "flow/SaveSlot.h"
#include "flow/SlotPlayer.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/AsideName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPPause.h"

namespace {

// Play waits behind the configuration window until the notice is read.
void Tell(int slot, const std::string& text) {
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    // The search includes inactive objects because the box may be hidden until Show is called.
    pf::GameObject* box = pf::Engine::Get().FindIncludingInactive(Msgbox_notice::kName);
    Msgbox_notice* notice = box ? box->GetComponent<Msgbox_notice>() : nullptr;
    if (notice) notice->Show(text);
    else pf::Log::Error("save slot " + std::to_string(slot) + ": no notice box to tell the player");
}

} // namespace

void SlotWorldLoader::Start() {
    const int slot = G_GameData::Instance()._NowSaveData;
    if (slot == SaveSlot::kNoSlot) return;
    if (!SaveSlot::HasWorld(slot)) {
        pf::Log::Info("save slot " + std::to_string(slot) + ": new world");
        return;
    }
    // The player file is read only with its own world: a stored place means nothing in a newly
    // generated one.
    if (SaveSlot::LoadWorld(slot)) {
        LoadPlayer(slot);
        return;
    }
    // The next save would write over the file that did not load: it goes aside first,
    // and the player hears of it before playing on.
    std::optional<std::string> kept = SaveSlot::KeepAside(slot);
    std::string text = "The world of slot " + std::to_string(slot) + " could not be read.\n";
    // Shows the bare file name: rfind finds the last '/', and without one npos + 1 wraps to 0,
    // which keeps the whole string.
    text += kept ? "Its file was kept aside as " + std::string(kept->substr(kept->rfind('/') + 1)) + ".\n"
                 : std::string("Its file could not be moved aside.\n");
    text += "A new world starts.";
    pf::Log::Info("save slot " + std::to_string(slot) + ": new world in place of the unreadable one");
    Tell(slot, text);
}

void SlotWorldLoader::LoadPlayer(int slot) {
    PlayerState state;
    std::string why;
    // Asks for exactly kSlotCount slots, so a file with another number of them comes back as
    // Damaged. In that case and in Missing, player_ stays empty and Update changes nothing.
    switch (SlotPlayerFile::Load(slot, G_PlyaerData::kSlotCount, &state, &why)) {
        case SlotPlayerFile::Read::Loaded:
            pf::Log::Info("save slot " + std::to_string(slot) + ": the player is back where they were");
            player_ = std::move(state);
            return;
        case SlotPlayerFile::Read::Missing:
            pf::Log::Info("save slot " + std::to_string(slot) + ": no player file, the player starts anew");
            // A scene without the player has nothing to tell of.
            if (pf::Engine::Get().FindObjectOfType<G_PlyaerData>())
                Tell(slot, "Slot " + std::to_string(slot) + " kept no place or inventory with its world.\n"
                     "You start at the spawn point with the starting items.");
            return;
        case SlotPlayerFile::Read::Damaged: break;
    }
    const std::string path = SlotPlayerFile::Path(slot);
    const std::string target = pf::AsideName(path);
    std::error_code ec;
    // Renamed now, while the file still exists: a later save of this slot writes to the same path
    // and would replace it. The error code form does not throw, so a failed move still reaches the
    // log and the notice.
    std::filesystem::rename(path, target, ec);
    pf::Log::Error("save slot " + std::to_string(slot) + ": the player file could not be read (" + why + "); " +
                   (ec ? "it could not be moved aside: " + ec.message() : "kept as " + target));
    std::string text = "Where you stood in slot " + std::to_string(slot) + " and what you carried could not be read.\n";
    text += ec ? std::string("Its file could not be moved aside.\n")
               : "Its file was kept aside as " + target.substr(target.rfind('/') + 1) + ".\n";
    text += "You start at the spawn point with the starting items.";
    // Comes last because the text depends on how the rename went.
    Tell(slot, text);
}

void SlotWorldLoader::Update() {
    if (applied_) return;
    applied_ = true;
    // Waits for the first frame because ApplyInventoryAndView overwrites the whole inventory;
    // starting items put in later would replace the restored ones.
    if (player_) SlotPlayer::ApplyInventoryAndView(*player_);
    setEnabled(false);  // once is all; savedPlayer() stays readable
}
