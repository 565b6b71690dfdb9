/*
 * Runs the save-slot menu with the toggles as its only record of the choice. Start ticks the
 * recent slot's toggle, and the start and delete handlers search the tagged slots again to find
 * the chosen number. That number then goes to the game data, which loads or deletes the slot.
 */
#include "flow/menu_new_loat_btnEvents.h"

#include <charconv>
#include <string>

#include "core/G_GameData.h"
#include "flow/GameScenes.h"
#include "flow/Msgbox_deleteOk.h"
#include "flow/SlotCard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

std::optional<int> menu_new_loat_btnEvents::SlotNumber(const pf::GameObject& slot) {
    pf::Transform* child = slot.transform().Find(kSlotLabelName);
    const pf::Label* label = child ? child->gameObject()->GetComponent<pf::Label>() : nullptr;
    if (!label) return std::nullopt;
    const std::string& text = label->text;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "3" gives 3, while "3a", " 3" and an empty label give
    // nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void menu_new_loat_btnEvents::Start() {
    const int recent = G_GameData::Instance()._RecentSaveDataIndex;
    pf::Log::Info("def data : " + std::to_string(recent));
    SetToggleCheck(recent);
}

void menu_new_loat_btnEvents::SetToggleCheck(int index) {
    for (pf::GameObject* slot : pf::Engine::Get().FindGameObjectsWithTag(kSlotTag)) {
        pf::Toggle* toggle = slot->GetComponent<pf::Toggle>();
        if (!toggle) continue;
        // A slot without a readable number equals no index, so its toggle goes off.
        toggle->SetIsOn(SlotNumber(*slot) == index);
    }
}

int menu_new_loat_btnEvents::GetSelectedData() const {
    for (pf::GameObject* slot : pf::Engine::Get().FindGameObjectsWithTag(kSlotTag)) {
        const pf::Toggle* toggle = slot->GetComponent<pf::Toggle>();
        if (!toggle || !toggle->isOn()) continue;
        // A ticked slot whose label cannot be read is passed over, and the search goes on to the
        // next.
        if (std::optional<int> number = SlotNumber(*slot)) return *number;
    }
    pf::Log::Error("error");
    return -1;
}

void menu_new_loat_btnEvents::OnClick_Start() {
    const int slot = GetSelectedData();
    G_GameData& data = G_GameData::Instance();
    data.GameSaveData_LoadSave(true, slot);
    // The chosen slot becomes the current one: the play scene loads its world and
    // save-and-exit writes it.
    data._NowSaveData = slot;
    GameScenes::Change(data.IsNewData(slot) ? GameScenes::kEventOp : GameScenes::kGame);
}

void menu_new_loat_btnEvents::OnClick_Delete() {
    // Stops before the box is shown when nothing is chosen (-1) or the chosen slot is 0.
    if (GetSelectedData() < 1) return;
    if (!Msgbox_deleteOk::Ins()) {
        // The box is hidden, so the search for it failed: showing its object brings
        // it alive, and it registers as it wakes.
        if (pf::Transform* box = transform().Find(kDeleteBoxName)) box->gameObject()->SetActive(true);
    }
    // Asked for again, because waking the object above may have registered the box since the first
    // check.
    Msgbox_deleteOk* box = Msgbox_deleteOk::Ins();
    if (!box) return;
    // The callback runs later, when the menu may be gone, so it holds a Ref it can test instead of
    // a bare pointer.
    pf::Ref<menu_new_loat_btnEvents> self(this);
    box->ShowMag([self] {
        // The slot chosen when OK is pressed, not when Delete was.
        if (!self) return;
        G_GameData::Instance().DeleteSlot(self->GetSelectedData());
        for (SlotCard* card : pf::Engine::Get().FindObjectsOfType<SlotCard>()) card->Refresh();
    });
}

void menu_new_loat_btnEvents::OnClick_Cancel() { GameScenes::Change(GameScenes::kMainMenu); }
