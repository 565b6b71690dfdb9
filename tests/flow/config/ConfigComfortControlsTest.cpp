// The comfort rows of the configuration window: they come after the volume and
// button-size sliders (which the handler still finds as before), start from the
// store, and each change lands in its own key and on the live player.
#include "flow/G_WndConfigHandler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/flow/ConfigWindowFixture.h"

using namespace flow_test;

namespace {

// The accessors dereference what the lookup returns without a check, so a renamed control or a
// missing component breaks the test outright instead of failing an expectation.
class ConfigComfortControlsTest : public ConfigWindowFixture {
protected:
    pf::Toggle& toggle(const char* name) { return *Find(name)->GetComponent<pf::Toggle>(); }
    pf::Slider& slider(const char* name) { return *Find(name)->GetComponent<pf::Slider>(); }
    vp_FPInput& fpInput() { return *engine->FindObjectOfType<vp_FPInput>(); }
    pf::FPCamera& camera() { return *engine->FindObjectOfType<pf::FPCamera>(); }
};

TEST_F(ConfigComfortControlsTest, TheFirstTwoSlidersAndTheirCaptionStayTheHandlers) {
    OpenWindow();
    G_WndConfigHandler& handler = *G_WndConfigHandler::Ins();
    // Compared by object name, since a comfort slider picked up by mistake would be just as
    // non-null as the right one.
    EXPECT_EQ(handler.volumeSlider()->gameObject()->name, "sldVolume");
    EXPECT_EQ(handler.buttonScaleSlider()->gameObject()->name, "sldButtonScale");
    EXPECT_EQ(handler.buttonScaleLabel()->gameObject()->name, "lblButtonScale");
}

TEST_F(ConfigComfortControlsTest, ControlsStartFromTheStore) {
    // Written before the window opens, because the controls are expected to take their starting
    // values from the store. Sensitivity and crouch are not set here, so 5.0 and off are their
    // values without a stored key.
    store().SetFloat("camera.fov", 90.0f);
    store().SetInt("camera.invertY", 1);
    store().SetInt("input.toggleRun", 1);
    OpenWindow();
    EXPECT_FLOAT_EQ(slider("sldFieldOfView").value(), 90.0f);
    EXPECT_FLOAT_EQ(slider("sldSensitivity").value(), 5.0f);
    EXPECT_TRUE(toggle("tglInvertY").isOn());
    EXPECT_FALSE(toggle("tglToggleCrouch").isOn());
    EXPECT_TRUE(toggle("tglToggleRun").isOn());
}

TEST_F(ConfigComfortControlsTest, EachChangeIsStoredUnderItsKeyAndReachesThePlayer) {
    store().SetFloat("volume", 0.4f);
    OpenWindow();
    Click("tglToggleCrouch");
    // Comparing with an optional tells a missing key from a stored 0.
    EXPECT_EQ(store().FindInt("input.toggleCrouch"), std::optional<int32_t>(1));
    EXPECT_TRUE(fpInput().ToggleCrouch());
    EXPECT_FALSE(fpInput().ToggleRun());

    Click("tglInvertY");
    EXPECT_EQ(store().FindInt("camera.invertY"), std::optional<int32_t>(1));
    EXPECT_TRUE(camera().InvertY);

    slider("sldFieldOfView").SetValue(200.0f);  // the slider's own range holds it to 110
    // Both the store and the camera must get the limited value: 200 goes in, 110 comes out in
    // each.
    EXPECT_EQ(store().FindFloat("camera.fov"), std::optional<float>(110.0f));
    EXPECT_FLOAT_EQ(camera().RenderingFieldOfView, 110.0f);
    slider("sldSensitivity").SetValue(9.0f);
    // One slider value drives both axes of the camera's sensitivity.
    EXPECT_EQ(camera().MouseSensitivity, glm::vec2(9.0f, 9.0f));

    EXPECT_EQ(store().FindFloat("volume"), std::optional<float>(0.4f)) << "the game's own keys are not ours";
}

} // namespace
