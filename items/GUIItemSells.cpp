/*
 * Builds a grid of clickable cells over the player's inventory and moves items between the slots
 * and the cursor. Setup creates the cells and then fills them from the inventory; a cell's only
 * link to its slot is its object name, which a click reads back as a number. A click exchanges the
 * slot's pointer with _dragItemBase, tells the cursor what is now carried and redraws just that
 * cell. The player is looked up anew on each use, and without one nothing is shown or moved.
 */
#include "items/GUIItemSells.h"

#include <charconv>
#include <string>

#include "items/G_Cursor.h"
#include "items/G_PlyaerData.h"
#include "items/ItemIcon.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "world/ItemEmpty.h"

namespace {

std::vector<std::shared_ptr<ItemBase>>* Inventory() {
    G_PlyaerData* player = G_PlyaerData::Ins();
    return player ? &player->_inventry : nullptr;
}

} // namespace

void GUIItemSells::Setup_GUIItemSells() {
    // Tests that the list exists, not that it holds cells, so a build that failed is not tried
    // again.
    if (_selObjs) return;
    CreateSells();
    UpdateGUIFromInventoryData();
}

glm::vec2 GUIItemSells::SellOffset(int n) {
    int r = n / kColumns, c = n % kColumns;
    // Cell 30 is row 3, column 3: x = 108, y = -108, then -115 with the last row's gap.
    glm::vec2 at(kPitch * float(c), -kPitch * float(r));
    if (r == kRows - 1) at.y -= kLastRowGap;
    return at;
}

glm::vec2 GUIItemSells::UprightSellOffset(int n) {
    int r = n / kColumns, c = n % kColumns;
    // Row and column trade axes: cell 30 lands at x = 138 + 7 = 145, y = -138.
    glm::vec2 at(kUprightPitch * float(r), -kUprightPitch * float(c));
    if (r == kRows - 1) at.x += kLastRowGap;
    return at;
}

int GUIItemSells::SlotOfSell(const pf::GameObject& sell) {
    const std::string& name = sell.name;
    int n = -1;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number: "12" gives 12, while "12a" and an empty name give -1. "-5"
    // parses as -5, so callers reject everything below zero.
    if (err != std::errc() || end != name.data() + name.size()) return -1;
    return n;
}

void GUIItemSells::CreateSells() {
    // Comes before the checks: after a failure the list is present but empty, and SetSellData's
    // range check then turns every update away.
    _selObjs.emplace();
    pf::Transform* back = transform().Find("backTexture");
    if (!back || !_sellTemplate) {
        const char* missing = back ? ": no cell template" : ": no child named backTexture";
        pf::Log::Error("GUIItemSells on " + gameObject()->name + missing + ", the inventory shows no cells");
        return;
    }
    pf::Engine& engine = gameObject()->engine();
    for (int n = 0; n < kRows * kColumns; ++n) {
        pf::GameObject* cell = engine.Instantiate(*_sellTemplate, back->gameObject());
        if (auto* button = cell->GetComponent<pf::Button>()) {
            button->AddClick(*this, "OnSellClick", {{"sender", pf::Ref<pf::GameObject>(cell)}},
                             [this](const pf::ClickArgs& args) { OnSellClick(args.Object("sender")); });
        }
        glm::vec2 at = _SellsBasePosition + SellOffset(n);
        cell->transform().localPosition = {at.x, at.y, 0.0f};
        cell->transform().localScale = glm::vec3(1.0f);
        cell->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // SlotOfSell depends on this exact form; renaming a cell cuts it off from its slot.
        cell->name = std::to_string(n);
        // Upright (a phone held upright) the grid stands on its side, a fingertip a
        // cell: the rows become columns, the hotbar's the last.
        cell->AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) {
            p.position = _uprightSellsBase + UprightSellOffset(n);
            p.size = glm::vec2(kUprightCell);
        });
        _selObjs->push_back(cell);
    }
}

void GUIItemSells::UpdateGUIFromInventoryData() {
    auto* inventory = Inventory();
    if (!inventory) return;
    for (size_t i = 0; i < inventory->size(); ++i) SetSellData(int(i), *(*inventory)[i]);
}

void GUIItemSells::UpdateSell(int index) {
    auto* inventory = Inventory();
    if (!inventory || index < 0 || size_t(index) >= inventory->size()) return;
    SetSellData(index, *(*inventory)[size_t(index)]);
}

void GUIItemSells::SetSellData(int tgtSellNo, const ItemBase& item) {
    // Updates that arrive before the cells are built are dropped; Setup's full refresh catches up
    // on them.
    if (!_selObjs || tgtSellNo < 0 || size_t(tgtSellNo) >= _selObjs->size()) return;
    SetSellData(*(*_selObjs)[size_t(tgtSellNo)], item);
}

void GUIItemSells::SetSellData(pf::GameObject& tgtSell, const ItemBase& item) {
    auto* icon = tgtSell.GetComponentInChildren<pf::TextureWidget>(true);
    auto* label = tgtSell.GetComponentInChildren<pf::Label>(true);
    if (label) {
        // A single item needs no number; a free slot shows none either.
        bool counted = item._Count > 1 && !ItemEmpty::IsEmpty(&item);
        label->text = counted ? std::to_string(item._Count) : std::string();
    }
    if (icon) icon->uvRect = ItemIconUV(item._uv2d);
}

std::shared_ptr<ItemBase> GUIItemSells::GetItemBaseFromSellObj(const pf::GameObject& obj) const {
    auto* inventory = Inventory();
    int slot = SlotOfSell(obj);
    if (!inventory || slot < 0 || size_t(slot) >= inventory->size()) return nullptr;
    return (*inventory)[size_t(slot)];
}

void GUIItemSells::OnSellClick(pf::GameObject* sender) {
    auto* inventory = Inventory();
    if (!sender || !inventory) return;
    int index = SlotOfSell(*sender);
    if (index < 0 || size_t(index) >= inventory->size()) return;
    // A reference into the player's own list, so the assignments below change the inventory
    // itself.
    std::shared_ptr<ItemBase>& slot = (*inventory)[size_t(index)];
    G_Cursor* cursor = G_Cursor::Ins();

    // Null means nothing carried, and the empty marker is not null: after a click on a free slot
    // the next click counts as putting down. On a filled slot that swap leaves the marker behind,
    // just as a plain take-up would.
    if (!_dragItemBase) {
        // Take up whatever lies there, the empty marker included.
        _dragItemBase = slot;
        // Slots must never become null, since the refresh dereferences each one.
        slot = ItemEmpty::Instance();
        if (cursor) cursor->SetItem(_dragItemBase);
    } else if (!ItemEmpty::IsEmpty(slot.get())) {
        // Put down and take up what lay there; stacks of one kind swap, never merge.
        std::swap(slot, _dragItemBase);
        if (cursor) cursor->SetItem(_dragItemBase);
    } else {
        slot = std::move(_dragItemBase);
        _dragItemBase.reset();
        if (cursor) cursor->SetItem(ItemEmpty::Instance());
    }
    // The reference already sees the slot's new item, whichever branch ran.
    SetSellData(*sender, *slot);
}
