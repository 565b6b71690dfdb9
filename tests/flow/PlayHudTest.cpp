// The play scene's HUD on the real player: the hotbar shows the inventory's first
// row and frames the hand in use, the health follows the player's damage, and on a
// touch screen the hotbar keeps clear of the on-screen controls.
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "core/G_GameData.h"
#include "flow/PlayHud.h"
#include "items/G_PlyaerData.h"
#include "items/ItemIcon.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "scenes/SceneHud.h"
#include "tests/fps/PlayerRig.h"
#include "world/BlockKinds.h"
#include "world/ItemEmpty.h"

using namespace fps_test;

namespace {

class PlayHudTest : public PlayerRig {
protected:
    void BuildExtras(pf::Engine& e) override {
        player->AddComponent<G_PlyaerData>();
        BuildPlayHud(e);
    }
    PlayHud& hud() { return *engine.FindObjectOfType<PlayHud>(); }
    G_PlyaerData& items() { return *player->GetComponent<G_PlyaerData>(); }
    pf::FPPlayerDamageHandler& health() { return *player->GetComponent<pf::FPPlayerDamageHandler>(); }
    // What cell `i` of the row shows: its icon's atlas tile (none when hidden) and count.
    std::string Cell(int i) {
        const PlayHud::Cell& c = hud()._cells[size_t(i)];
        if (!c.icon->enabled()) return "free";
        const pf::UVRect uv = c.icon->uvRect;
        const std::string tile = std::to_string(int(uv.x * kItemAtlasTiles + 0.5f)) + "," +
                                 std::to_string(int(uv.y * kItemAtlasTiles + 0.5f));
        return c.count->text.empty() ? tile : tile + " x" + c.count->text;
    }
    static std::string Tile(const ItemBase& item) {
        return std::to_string(int(item._uv2d.x)) + "," + std::to_string(int(item._uv2d.y));
    }
    float FillShare() { return hud()._healthFill->enabled() ? hud()._healthFill->size.x / hud()._healthWidth : 0.0f; }
};

TEST_F(PlayHudTest, TheHotbarShowsTheFirstRowAsItChanges) {
    const std::string stone = Tile(BlockStone()), dirt = Tile(BlockDirt()), tree = Tile(BlockTree());
    EXPECT_EQ(Cell(0), stone);
    EXPECT_EQ(Cell(1), dirt);
    EXPECT_EQ(Cell(2), tree);
    for (int i = 3; i < PlayHud::kRowCells; ++i) EXPECT_EQ(Cell(i), "free") << i;

    items().AddItem(std::make_shared<BlockStone>());  // stacks on slot 0
    auto iron = std::make_shared<BlockIron>();
    iron->_Count = 12;
    items()._inventry[8] = iron;                              // the row's last slot
    items()._inventry[9] = std::make_shared<BlockDirt>();     // row two: not on the bar
    items()._inventry[1] = ItemEmpty::Instance();             // moved away in the window
    Frame();
    EXPECT_EQ(Cell(0), stone + " x2");
    EXPECT_EQ(Cell(1), "free");
    EXPECT_EQ(Cell(8), Tile(*iron) + " x12");
    for (int i = 3; i < 8; ++i) EXPECT_EQ(Cell(i), "free") << i;
}

TEST_F(PlayHudTest, TheFrameFollowsTheHandInUse) {
    const auto framedAt = [&] { return hud()._heldFrame->localPosition(); };
    EXPECT_EQ(hud().heldSlot(), 1);
    EXPECT_TRUE(hud()._heldFrame->enabled());
    EXPECT_EQ(framedAt(), hud()._hands[0]->localPosition());
    Tap(pf::Key::Digit2);
    EXPECT_EQ(hud().heldSlot(), 2) << "at once, while the switch runs";
    EXPECT_EQ(framedAt(), hud()._hands[1]->localPosition());
    Seconds(0.5f);
    EXPECT_EQ(inventory().CurrentWeaponID(), 2);
    EXPECT_EQ(framedAt(), hud()._hands[1]->localPosition());
    Tap(pf::Key::Backspace);  // put away
    Seconds(0.5f);
    EXPECT_EQ(hud().heldSlot(), 0);
    EXPECT_FALSE(hud()._heldFrame->enabled()) << "empty hands: nothing framed";
    Tap(pf::Key::Digit1);
    EXPECT_EQ(framedAt(), hud()._hands[0]->localPosition());
    EXPECT_TRUE(hud()._heldFrame->enabled());
}

TEST_F(PlayHudTest, TheHealthFollowsTheDamageTaken) {
    EXPECT_EQ(hud()._healthLabel->text, "100 / 100");
    EXPECT_FLOAT_EQ(FillShare(), 1.0f);
    player->SendMessage("Damage", 30.0f);
    Frame();
    EXPECT_EQ(hud()._healthLabel->text, "70 / 100");
    EXPECT_NEAR(FillShare(), 0.7f, 1e-4f);
    player->SendMessage("Damage", 69.5f);
    Frame();
    EXPECT_EQ(hud()._healthLabel->text, "1 / 100") << "a sliver left still reads as alive";
    player->SendMessage("Damage", 5.0f);  // down: back at the start with full health
    Frame();
    EXPECT_EQ(health().respawns, 1);
    EXPECT_EQ(hud()._healthLabel->text, "100 / 100");
    EXPECT_FLOAT_EQ(FillShare(), 1.0f);
}

// The hotbar on a touch screen: every cell clear of every on-screen control of the
// default layout, at the new player's button size and the largest, on a 16:9 screen
// and a phone; and never drawn smaller than a finger's reading size would allow.
TEST_F(PlayHudTest, OnATouchScreenTheHotbarKeepsClearOfTheControls) {
    pf::GuiSystem gui(nullptr, &input);
    input.SetForceTouch(true);
    const glm::vec2 screens[] = {{1280.0f, 720.0f}, {844.0f, 390.0f}};
    for (glm::vec2 screen : screens) {
        for (float buttonScale : {G_GameData::kDefaultButtonScale, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " at button scale " << buttonScale);
            gui.SetScreenSize(screen);
            input.SetScreenSize(int(screen.x), int(screen.y));
            pf::TouchControls& touch = input.touchControls();
            touch.SetButtonScale(buttonScale);
            touch.Relayout(int(screen.x), int(screen.y));
            Frame();
            const pf::UIRoot& root = *hud().GetComponent<pf::UIRoot>();
            const float scale = root.ScaleFactor(screen);
            // Not the 25 px a phone would get from the 1280 x 720 layout scaled down.
            EXPECT_GE(scale * 46.0f, 30.0f) << "a cell is still big enough to read";
            std::vector<pf::TextureWidget*> cells;
            for (const auto& c : hud()._cells) cells.push_back(c.icon->gameObject()->transform().parent()->gameObject()->GetComponent<pf::TextureWidget>());
            for (const auto& h : hud()._hands) cells.push_back(h.get());
            for (pf::TextureWidget* cell : cells) {
                const pf::UIRect r = cell->canvasRect();
                const glm::vec2 a = root.CanvasToScreen(r.min, screen);
                const glm::vec2 b = root.CanvasToScreen(r.max, screen);
                const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                EXPECT_GE(lo.x, 0.0f);
                EXPECT_LE(hi.x, screen.x);
                EXPECT_LE(hi.y, screen.y);
                const auto clear = [&](glm::vec2 centre, float radius, const std::string& name) {
                    const glm::vec2 nearest = glm::clamp(centre, lo, hi);
                    EXPECT_GT(glm::distance(nearest, centre), radius) << cell->gameObject()->name << " overlaps " << name;
                };
                clear(touch.stickCenter(), touch.stickRadius(), "the stick");
                for (const pf::TouchButton& t : touch.buttons()) clear(t.anchor, touch.RadiusOf(t), t.name);
            }
        }
    }
}

} // namespace
