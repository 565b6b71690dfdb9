#pragma once
// The inventory window's grid: one cell per inventory slot (a "sell"), four rows of
// nine, each a button with the item's icon and its count. Clicking moves items: a
// click on a cell with nothing carried takes the slot's item onto the cursor, a
// click while carrying puts the item down, swapping with what lay there.
//
// The cells are copies of a cell template (a button with a texture widget and a
// label among its descendants), children of the window's "backTexture", named by
// their slot number.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SingletonComponent.h"
#include "world/ItemBase.h"

namespace pf {
class GameObject;
}

class GUIItemSells : public SingletonComponent<GUIItemSells> {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 4;
    static constexpr float kPitch = 36.0f;
    // The last row (the one the player reaches for most) stands apart a little.
    static constexpr float kLastRowGap = 7.0f;
    // On an upright canvas: four columns of nine, the cells a fingertip.
    static constexpr float kUprightCell = 42.0f;
    static constexpr float kUprightPitch = 46.0f;

    GUIItemSells() = default;
    // A copy builds cells of its own and carries nothing.
    GUIItemSells(const GUIItemSells& o)
        : SingletonComponent<GUIItemSells>(o), _SellsBasePosition(o._SellsBasePosition),
          _uprightSellsBase(o._uprightSellsBase), _sellTemplate(o._sellTemplate) {}

    glm::vec2 _SellsBasePosition{0.0f};        // local position of cell 0 under "backTexture"
    glm::vec2 _uprightSellsBase{0.0f};         // the same on an upright canvas
    pf::GameObject* _sellTemplate = nullptr;  // one cell
    // What the cursor carries; it belongs to no slot meanwhile. Null: nothing.
    std::shared_ptr<ItemBase> _dragItemBase;
    // The cells, index = slot. Absent until built.
    std::optional<std::vector<pf::GameObject*>> _selObjs;

    // Builds the cells and shows the inventory, the first time only.
    void Setup_GUIItemSells();
    void CreateSells();
    void UpdateGUIFromInventoryData();
    void UpdateSell(int index);
    void SetSellData(int tgtSellNo, const ItemBase& item);
    void SetSellData(pf::GameObject& tgtSell, const ItemBase& item);
    // The inventory item at the cell's slot, or null for an object that is no cell.
    // Part of the inventory grid's named interface; nothing in the game asks it today.
    std::shared_ptr<ItemBase> GetItemBaseFromSellObj(const pf::GameObject& obj) const;
    // Click handler of every cell, bound with the cell as "sender".
    void OnSellClick(pf::GameObject* sender);

    // Where cell n lies relative to _SellsBasePosition.
    static glm::vec2 SellOffset(int n);
    static glm::vec2 UprightSellOffset(int n);
    // The slot a cell object stands for (its name read as a number), or -1.
    static int SlotOfSell(const pf::GameObject& sell);
};
