// The camera's comfort settings: what an empty store gives, how stored values are
// pulled into range, that they survive a reopen of a real store without touching
// the game's own keys, and that invert-Y turns the mouse's pitch around.
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPCameraSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "tests/input/InputEvents.h"
#include "tests/store/StoreTestDir.h"

namespace {

using pf::FPCameraSettings;

class FPCameraSettingsTest : public StoreTestDir {};

TEST_F(FPCameraSettingsTest, AnEmptyStoreGivesTheDefaultsAndTheCameraTakesThem) {
    pf::KeyValueStore store(path);
    const FPCameraSettings s = FPCameraSettings::Load(store);
    EXPECT_FLOAT_EQ(s.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(s.sensitivity, 5.0f);
    EXPECT_FALSE(s.invertY);

    pf::FPCamera camera;
    camera.RenderingFieldOfView = 95.0f;
    camera.InvertY = true;
    s.ApplyTo(camera);
    EXPECT_FLOAT_EQ(camera.RenderingFieldOfView, 60.0f);
    EXPECT_EQ(camera.MouseSensitivity, glm::vec2(5.0f, 5.0f));
    EXPECT_FALSE(camera.InvertY);
}

TEST_F(FPCameraSettingsTest, StoredValuesArePulledIntoRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float storedFov, fov;
        float storedSensitivity, sensitivity;
    };
    const Case cases[] = {
        {30.0f, 60.0f, 0.0f, 0.5f},     // below both ranges
        {200.0f, 110.0f, 99.0f, 20.0f}, // above both
        {59.9f, 60.0f, 0.5f, 0.5f},
        {110.1f, 110.0f, 20.0f, 20.0f},
        {85.0f, 85.0f, 7.5f, 7.5f},     // inside: kept as is
        {nan, 60.0f, nan, 5.0f},        // garbage: the default
    };
    pf::KeyValueStore store(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedFov);
        store.SetFloat("camera.fov", c.storedFov);
        store.SetFloat("camera.sensitivity", c.storedSensitivity);
        const FPCameraSettings s = FPCameraSettings::Load(store);
        EXPECT_FLOAT_EQ(s.fieldOfView, c.fov);
        EXPECT_FLOAT_EQ(s.sensitivity, c.sensitivity);
        // Saving never writes an out-of-range value back.
        FPCameraSettings raw;
        raw.fieldOfView = c.storedFov;
        raw.sensitivity = c.storedSensitivity;
        raw.Save(store);
        EXPECT_EQ(store.FindFloat("camera.fov"), std::optional<float>(c.fov));
    }
}

TEST_F(FPCameraSettingsTest, SettingsSurviveAReopenUnderTheirOwnKeys) {
    {
        pf::KeyValueStore store(path);
        store.SetFloat("volume", 0.3f);
        store.SetFloat("_buttonScaleRange", 0.7f);
        FPCameraSettings s;
        s.fieldOfView = 100.0f;
        s.sensitivity = 8.0f;
        s.invertY = true;
        s.Save(store);
    }
    pf::KeyValueStore store(path);
    const FPCameraSettings s = FPCameraSettings::Load(store);
    EXPECT_FLOAT_EQ(s.fieldOfView, 100.0f);
    EXPECT_FLOAT_EQ(s.sensitivity, 8.0f);
    EXPECT_TRUE(s.invertY);
    EXPECT_EQ(store.FindFloat("camera.fov"), std::optional<float>(100.0f));
    EXPECT_EQ(store.FindFloat("camera.sensitivity"), std::optional<float>(8.0f));
    EXPECT_EQ(store.FindInt("camera.invertY"), std::optional<int32_t>(1));
    EXPECT_EQ(store.FindFloat("volume"), std::optional<float>(0.3f));
    EXPECT_EQ(store.FindFloat("_buttonScaleRange"), std::optional<float>(0.7f));
}

// A camera alone in an engine, the cursor locked so the mouse looks.
class FPCameraLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetScreenSize(1280, 720);
        input.setCursorLocked(true);
        camera = engine.CreateObject("cam")->AddComponent<pf::FPCamera>();
        camera->SetMouseSmoothSteps(1);  // each frame's motion as it is
        Frame({});
    }
    void Frame(const std::vector<pf::InputEvent>& events) {
        input.NewFrame();
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
        engine.Step(0.02f);
    }
    // The pitch change of one frame of the mouse moving up (SDL's y grows down).
    float PitchChangeForMouseUp() {
        const float before = camera->Pitch;
        Frame({pf::test::Motion(640, 360, 0, -10)});
        return camera->Pitch - before;
    }
    pf::InputSystem input;
    pf::Engine engine;
    pf::FPCamera* camera = nullptr;
};

TEST_F(FPCameraLookTest, InvertYTurnsThePitchTheOtherWay) {
    const float normal = PitchChangeForMouseUp();
    EXPECT_LT(normal, 0.0f) << "the mouse up looks up (negative pitch)";
    camera->InvertY = true;
    const float inverted = PitchChangeForMouseUp();
    EXPECT_GT(inverted, 0.0f);
    EXPECT_FLOAT_EQ(inverted, -normal);
}

} // namespace
