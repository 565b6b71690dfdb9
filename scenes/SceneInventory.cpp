#include "scenes/SceneInventory.h"

#include <optional>

#include "art/GameAssets.h"
#include "items/GUIDebugCommand.h"
#include "items/GUIItemSells.h"
#include "items/G_Cursor.h"
#include "items/WndInventoryToggle.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FPEventBus.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickArgs.h"
#include "platform/ui/Label.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"

namespace {

constexpr float kCellSize = 32.0f;
constexpr float kIconSize = 28.0f;
// Cell 0's centre, so that the grid (nine columns, the last row a little lower)
// sits in the middle of the background.
constexpr glm::vec2 kSellsBase{-144.0f, 58.0f};
constexpr glm::vec2 kBackSize{344.0f, 196.0f};
// Upright (a phone held upright): a column kUprightWidth units across (390 px: 1.08
// px a unit), the grid on its side in a taller window, the close a fingertip.
constexpr float kUprightWidth = 360.0f;
constexpr glm::vec2 kUprightBackSize{240.0f, 500.0f};
constexpr float kUprightTopY = 226.0f;  // the title and the close
constexpr glm::vec2 kUprightSellsBase{-72.5f, 179.0f};
constexpr float kUprightClose = 44.0f;

void Upright(pf::GameObject* o, glm::vec2 at, std::optional<glm::vec2> size = std::nullopt) {
    o->AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) {
        p.position = at;
        p.size = size;
    });
}

void Place(pf::GameObject* o, glm::vec2 at) { o->transform().localPosition = {at.x, at.y, 0.0f}; }

pf::GameObject* MakeSellTemplate(pf::Engine& e) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* t = e.CreateTemplate("Sell");
    t->AddComponent<pf::Button>([](pf::Button& b) {
        b.size = {kCellSize, kCellSize};
        b.normalColor = {0.16f, 0.17f, 0.20f, 0.95f};
        b.hoverColor = {0.30f, 0.32f, 0.38f, 1.0f};
    });
    pf::GameObject* icon = e.CreateObject("icon", t);
    icon->AddComponent<pf::TextureWidget>([&](pf::TextureWidget& w) {
        w.size = {kIconSize, kIconSize};
        w.texture = a.atlas;
    });
    pf::GameObject* count = e.CreateObject("lblCount", t);
    Place(count, {0.0f, -8.0f});
    count->AddComponent<pf::Label>([](pf::Label& l) {
        l.size = {kIconSize, 14.0f};
        l.fontSize = 14.0f;
        l.alignment = pf::TextAlign::Right;
    });
    return t;
}

pf::GameObject* MakeCursor(pf::Engine& e, pf::GameObject* window) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* cursor = e.CreateObject("Cursor", window);
    // Nothing carried at start: both parts stay off until an item is taken up.
    cursor->AddComponent<pf::TextureWidget>([&](pf::TextureWidget& w) {
        w.size = {kIconSize, kIconSize};
        w.texture = a.atlas;
        w.depth = 10;  // over every cell
        w.setEnabled(false);
    });
    pf::GameObject* count = e.CreateObject("lblCount", cursor);
    Place(count, {0.0f, -8.0f});
    count->AddComponent<pf::Label>([](pf::Label& l) {
        l.size = {kIconSize, 14.0f};
        l.fontSize = 14.0f;
        l.alignment = pf::TextAlign::Right;
        l.depth = 10;
        l.setEnabled(false);
    });
    cursor->AddComponent<G_Cursor>();
    return cursor;
}

// Closes the window as the inventory key does: back to play, unpaused. Escape and
// the pad's B press it.
void AddCloseButton(pf::Engine& e, pf::GameObject* window) {
    pf::GameObject* o = e.CreateObject("btnInventoryClose", window);
    Place(o, {kBackSize.x * 0.5f - 14.0f, kBackSize.y * 0.5f - 12.0f});
    pf::Button* close = o->AddComponent<pf::Button>([](pf::Button& b) {
        b.size = {22.0f, 20.0f};
        b.text = "x";
        b.fontSize = 16.0f;
        b.cancels = true;
    });
    Upright(o, {kUprightBackSize.x * 0.5f - kUprightClose * 0.5f - 4.0f, kUprightTopY}, glm::vec2(kUprightClose));
    close->AddClick("OnClose", {}, [](const pf::ClickArgs&) {
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        if (pf::FPEventBus* bus = pf::Engine::Get().FindObjectOfType<pf::FPEventBus>()) bus->Pause.Set(false);
    });
}

} // namespace

pf::GameObject* BuildInventoryWindow(pf::Engine& e) {
    pf::GameObject* canvas = e.CreateObject("InventoryCanvas");
    // Under the game windows (configuration, chest), over the world.
    canvas->AddComponent<pf::UIRoot>([](pf::UIRoot& r) {
        r.sortOrder = 5;
        r.portraitWidth = kUprightWidth;
    });

    // Built shown, so its services wake and the inventory finds them at start; the
    // toggle hides it on the first frame unless the game is in the inventory.
    pf::GameObject* window = e.CreateObject("WndInventory", canvas);
    pf::GameObject* back = e.CreateObject("backTexture", window);
    back->AddComponent<pf::TextureWidget>([](pf::TextureWidget& w) {
        w.size = kBackSize;
        w.color = {0.05f, 0.05f, 0.07f, 0.85f};
        w.raycastTarget = true;  // a click between cells must not reach the world
    });
    Upright(back, {0.0f, 0.0f}, kUprightBackSize);
    pf::GameObject* title = e.CreateObject("lblTitle", window);
    Place(title, {0.0f, kBackSize.y * 0.5f - 12.0f});
    title->AddComponent<pf::Label>([](pf::Label& l) {
        l.text = "Inventory";
        l.fontSize = 16.0f;
    });
    Upright(title, {0.0f, kUprightTopY});

    pf::GameObject* sell = MakeSellTemplate(e);
    window->AddComponent<GUIItemSells>([&](GUIItemSells& s) {
        s._SellsBasePosition = kSellsBase;
        s._uprightSellsBase = kUprightSellsBase;
        s._sellTemplate = sell;
    });
    if (GUIDebugCommand::Wanted(pf::KeyValueStore::Default())) window->AddComponent<GUIDebugCommand>();
    AddCloseButton(e, window);
    MakeCursor(e, window);

    // Agrees with the window controller, which also shows this window by its name:
    // each touches it only when the state calls for a change.
    canvas->AddComponent<WndInventoryToggle>([&](WndInventoryToggle& t) { t._wndInventory = window; });
    return window;
}
