// The touch rows of the configuration window on the real player: the centre-
// crosshair toggle stores its key and reaches the player at once, and the layout
// buttons open the layout editor and bring the defaults back.
#include "flow/config/ConfigTouchRows.h"
#include "flow/config/TouchLayoutSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

class ConfigTouchRowsTest : public PlayerRig {
protected:
    void BuildExtras(pf::Engine& e) override {
        window = e.CreateObject("wndConfig");
        // Any component of the window can own the handlers.
        bottom = AddTouchRows(e, *window, *window->AddComponent<DamageProbe>(), 0.0f, 20);
    }
    template <class T>
    T& Widget(const char* name) {
        pf::GameObject* o = window->transform().Find(name)->gameObject();
        return *o->GetComponent<T>();
    }
    pf::GameObject* window = nullptr;
    float bottom = 0.0f;
};

TEST_F(ConfigTouchRowsTest, TheToggleStoresCentreModeAndTheButtonsWorkTheLayout) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    EXPECT_LT(bottom, -60.0f);  // three rows' worth down
    ASSERT_FALSE(fpInput().CentreCrosshair());
    Widget<pf::Toggle>("tglCentreCrosshair").SetIsOn(true);
    EXPECT_EQ(store.GetInt("touch.centreCrosshair", 0), 1);
    EXPECT_TRUE(fpInput().CentreCrosshair());
    Widget<pf::Toggle>("tglCentreCrosshair").SetIsOn(false);
    EXPECT_EQ(store.GetInt("touch.centreCrosshair", 1), 0);
    EXPECT_FALSE(fpInput().CentreCrosshair());

    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Widget<pf::Button>("btnTouchLayout").Click();
    EXPECT_TRUE(touch_layout::Editing());
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    touch_layout::Leave();
    EXPECT_FALSE(touch_layout::Editing());

    store.SetString("touch.layout.Jump.x", "0.3");
    store.SetString("touch.layout.Jump.y", "0.3");
    touch_layout::AttachSettings(input);
    ASSERT_TRUE(input.touchControls().LayoutOf("Jump")->at.has_value());
    Widget<pf::Button>("btnResetLayout").Click();
    EXPECT_FALSE(input.touchControls().LayoutOf("Jump")->at.has_value());
    EXPECT_FALSE(store.HasKey("touch.layout.Jump.x"));
}

} // namespace
