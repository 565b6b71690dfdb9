// "scene_new_load": three save slots (toggles tagged "GuiToggle" labelled 1, 2, 3 by
// their "lblNo" child, each a card of what the slot holds), Start, Delete with its confirmation box "msgBox_delete",
// and Cancel back to the title; the banner advert at the top.
#include <string>

#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/Msgbox_deleteOk.h"
#include "flow/SlotCard.h"
#include "flow/menu_new_loat_btnEvents.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/PortraitPlace.h"

namespace {

// One number for all three slot toggles, which puts them in the same group.
constexpr int kSlotGroup = 1;
constexpr int kBoxDepth = 10;  // the box lies over the menu and takes the pointer first

// A card: the picture of the slot's world at the top, what it holds under it, its
// number below the card. Chosen, the whole card glows warm.
void AddSlot(pf::Engine& e, pf::GameObject& canvas, int number, float x, float uprightX) {
    pf::GameObject* slot = e.CreateObject("Slot" + std::to_string(number), &canvas);
    slot->tag = std::string(menu_new_loat_btnEvents::kSlotTag);
    slot->transform().localPosition = {x, 60.0f, 0.0f};
    pf::Toggle* toggle = slot->AddComponent<pf::Toggle>([](pf::Toggle& t) {
        t.size = {236.0f, 220.0f};
        t.group = kSlotGroup;
        t.checkColor = {1.0f, 0.72f, 0.35f, 0.30f};
        t.checkInset = 0.0f;
    });
    slot->AddComponent<SlotCard>([&](SlotCard& c) { c.slot = number; });
    // Shown 16:9, as the pictures of a 16:9 window are taken.
    pf::TextureWidget* picture =
        menu_kit::AddPicture(e, *slot, SlotCard::PictureName(number), nullptr, {0.0f, 40.0f}, {192.0f, 108.0f});
    picture->setEnabled(false);
    menu_kit::AddBoxText(e, *slot, SlotCard::InfoName(number), "", {0.0f, -65.0f}, {220.0f, 70.0f}, 22.0f, 2);
    // Upright the three cards still stand in a row, smaller, with what they hold.
    menu_kit::Upright(*toggle, {uprightX, 60.0f})->scale = 0.735f;
    menu_kit::AddLabel(e, *slot, std::string(menu_new_loat_btnEvents::kSlotLabelName), std::to_string(number),
                       {0.0f, -145.0f}, 40.0f);
}

void AddDeleteBox(pf::Engine& e, pf::GameObject& owner) {
    using namespace menu_kit;
    pf::GameObject* box = e.CreateObject(std::string(menu_new_loat_btnEvents::kDeleteBoxName), &owner);
    pf::TextureWidget* panel = box->AddComponent<pf::TextureWidget>([](pf::TextureWidget& w) {
        w.size = {620.0f, 280.0f};
        w.color = {0.08f, 0.08f, 0.10f, 1.0f};  // opaque: the slots under it would show through
        w.raycastTarget = true;
        w.depth = kBoxDepth;
    });
    menu_kit::Upright(*panel, {0.0f, 0.0f})->scale = 0.8f;  // upright the canvas is 520 wide
    Msgbox_deleteOk* msg = box->AddComponent<Msgbox_deleteOk>();
    AddBoxText(e, *box, "Text", "Delete this save slot and its world?", {0, 50}, {580, 130}, 30.0f, kBoxDepth);
    pf::Button* ok = AddButton(e, *box, "btnDeleteOk", "Delete", {-150, -70}, {240, 60});
    pf::Button* cancel = AddButton(e, *box, "btnDeleteCancel", "Keep", {150, -70}, {240, 60});
    cancel->cancels = true;  // Delete never answers a bare Return or A: the focus must be on it first
    ok->depth = cancel->depth = kBoxDepth;
    menu_kit::Sideways(*ok);
    menu_kit::Sideways(*cancel);
    OnClick(*ok, *msg, "OnClick_ok", [msg] { msg->OnClick_ok(); });
    OnClick(*cancel, *msg, "OnClick_Cancel", [msg] { msg->OnClick_Cancel(); });
    box->SetActive(false);
}

} // namespace

void scene_new_load::Build(pf::Engine& e) {
    using namespace menu_kit;
    AddMenuServices(e);
    pf::GameObject* canvas = Canvas(e, "MenuCanvas");
    StandUpright(*canvas);
    pf::TextureWidget* backdrop = AddPanel(e, *canvas, "Backdrop", {0, 0}, kReference, {0.10f, 0.12f, 0.16f, 1.0f});
    backdrop->raycastTarget = false;
    CoverUpright(*backdrop);
    AddLabel(e, *canvas, "lblTitle", "Choose a save slot", {0, 260}, 44.0f);
    for (int n = 1; n <= 3; ++n) AddSlot(e, *canvas, n, float(n - 2) * 280.0f, float(n - 2) * 173.0f);

    pf::GameObject* handler = e.CreateObject("SlotMenu", canvas);
    auto* menu = handler->AddComponent<menu_new_loat_btnEvents>();
    // Upright the three buttons stand in a column under the slots.
    pf::Button* start = AddButton(e, *canvas, "Start", "Start", {-300, -240});
    start->confirms = true;  // Return plays the chosen slot
    Upright(*start, {0, -170});
    OnClick(*start, *menu, "OnClick_Start", [menu] { menu->OnClick_Start(); });
    pf::Button* del = AddButton(e, *canvas, "Delete", "Delete", {0, -240});
    Upright(*del, {0, -250});
    OnClick(*del, *menu, "OnClick_Delete", [menu] { menu->OnClick_Delete(); });
    pf::Button* cancel = AddButton(e, *canvas, "Cancel", "Cancel", {300, -240});
    Upright(*cancel, {0, -330});
    cancel->cancels = true;
    OnClick(*cancel, *menu, "OnClick_Cancel", [menu] { menu->OnClick_Cancel(); });
    for (pf::Button* b : {start, del, cancel}) Sideways(*b);
    AddDeleteBox(e, *handler);
    scene_ads::AddBanner(e);
}
