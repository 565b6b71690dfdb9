// The script commands that act on the player: teleport moves the capsule and stops
// it, look turns the player and its camera so that the view stays turned.
#include "app/GameAutomation.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

class ScriptedPlayerTest : public PlayerRig {
protected:
    // Runs the script to its end (or 200 frames); returns its exit code.
    int Run(const std::string& text) {
        pf::ScriptRunner runner(pf::Script::Parse(text + "\nquit\n"));
        RegisterGameAutomation(runner, render);
        engine.AddSystem(&runner);
        for (int i = 0; i < 200 && !runner.finished(); ++i) Frame();
        engine.RemoveSystem(&runner);
        return runner.exitCode();
    }
    pf::Window window;  // never opened: the screenshot hook is not used here
    pf::RenderSystem render{window};
};

TEST_F(ScriptedPlayerTest, TeleportMovesTheCapsuleAndStopsIt) {
    controller().Teleport({0.0f, 20.0f, 0.0f});
    Frames(40);  // falling fast
    ASSERT_LT(controller().Velocity().y, -5.0f);
    ASSERT_EQ(Run("teleport 4 0.5 -3\nframes 20\nexpect near 4 0.02 -3 0.05"), 0);
    EXPECT_TRUE(controller().Grounded());
    EXPECT_NEAR(glm::length(controller().Velocity()), 0.0f, 1e-3f);
}

TEST_F(ScriptedPlayerTest, LookTurnsThePlayerAndTheCameraForGood) {
    ASSERT_EQ(Run("look 90 -30\nframes 10"), 0);
    EXPECT_FLOAT_EQ(camera().Yaw(), 90.0f);
    EXPECT_FLOAT_EQ(camera().Pitch, -30.0f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    const glm::vec3 f = cameraObject().transform().forward();
    EXPECT_NEAR(f.x, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(f.y, std::sin(glm::radians(30.0f)), 1e-4f);  // up
}

} // namespace
