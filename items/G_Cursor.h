#pragma once
// The item carried in the inventory window: an icon with its count that follows
// the pointer. Its parent must sit at the canvas origin, unscaled, so that its
// local position is the pointer's position in canvas units (centre origin, y up).
#include <memory>

#include "core/SingletonComponent.h"
#include "world/ItemBase.h"

namespace pf {
class Label;
class TextureWidget;
} // namespace pf

class G_Cursor : public SingletonComponent<G_Cursor> {
public:
    G_Cursor() = default;
    // A copy finds its own widgets; it must not point at the original's.
    G_Cursor(const G_Cursor& other) : SingletonComponent<G_Cursor>(other), _dragItem(other._dragItem) {}

    std::shared_ptr<ItemBase> _dragItem;  // the item last shown
    pf::TextureWidget* _tex = nullptr;    // the icon, on this object
    pf::Label* _lbl = nullptr;            // the count, on this object or below

    void Start() override { FindWidgets(); }
    // Where the item sits from the focused slot's centre when a pad plays: below
    // and to the right, so the slot's own picture still shows.
    static constexpr glm::vec2 kFocusOffset{18.0f, -18.0f};

    // Follows the pointer every frame, whether or not it shows an item; while menu
    // navigation shows a focus, it follows the focused widget instead.
    void Update() override;

    // Shows the item with its count (1 included); the empty item hides the cursor.
    void SetItem(std::shared_ptr<ItemBase> item);

    // Where the cursor goes for a pointer at `pointer` (window pixels, origin at the
    // bottom left) on a `screen`-sized window: the pointer in canvas units, each
    // coordinate rounded to a whole number, halves to even.
    glm::vec2 CursorPosition(glm::vec2 pointer, glm::vec2 screen) const;

private:
    void FindWidgets();
};
