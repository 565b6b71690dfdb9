// The per-frame work of input, the event bus and the weapons allocates nothing once
// the player is running: a counting replacement of the global allocation functions
// watches the player's own hooks (the physics under the controller is not ours).
#include <cstdlib>
#include <new>

#include "control/MouseCross.h"
#include "control/SwitchWeaponWithMousWheel.h"
#include "platform/fps/FPAnimator.h"
#include "platform/fps/FPTimer.h"
#include "platform/input/Key.h"
#include "tests/fps/PlayerRig.h"

namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace fps_test;

namespace {

class FrameAllocationTest : public PlayerRig {
protected:
    // The player's hooks in the engine's order, run by hand inside the counting window.
    long CountPlayerFrame() {
        std::vector<pf::Component*> hooks;
        for (pf::GameObject* o : {player, &cameraObject(), engine.Find("Claws"), engine.Find("HandBlock")})
            for (const auto& c : o->components())
                if (!dynamic_cast<pf::FPController*>(c.get())) hooks.push_back(c.get());  // physics
        // The frame's clock, as Step would move it.
        pf::TimeState& t = engine.time();
        ++t.frameCount;
        t.deltaTime = kDt;
        t.time += kDt;
        g_allocations = 0;
        g_counting = true;
        for (pf::Component* c : hooks) c->Update();
        for (pf::Component* c : hooks) c->LateUpdate();
        for (pf::Component* c : hooks) c->OnGUI();
        pf::FPTimer::Update();
        g_counting = false;
        return g_allocations;
    }
};

TEST_F(FrameAllocationTest, TheSteadyPlayerFrameAllocatesNothing) {
    // Hold what a player holds: walking, running, the attack, the mouse moving.
    input.setCursorLocked(true);
    Frame({KeyEvent(pf::Key::W, true), KeyEvent(pf::Key::LeftShift, true),
           pf::test::MouseButton(pf::kPointerLeft, true, 640, 360)});
    // The swing's strike schedules the hit test (a per-strike cost, not a per-frame
    // one): push the strike past the window.
    engine.Find("Claws")->GetComponent<pf::FPAnimator>()->strikeTime = 10.0f;
    Frames(30);  // warm-up: first uses of lists, the lazily made sound source
    pf::FPTimer::PendingCount();  // the timer's list is made on first use
    ASSERT_TRUE(bus().Attack.Active());
    ASSERT_TRUE(bus().Run.Active());
    long total = 0;
    for (int i = 0; i < 20; ++i) {
        input.NewFrame();
        input.HandleEvent(pf::test::Motion(640, 360, 3, -2));
        total += CountPlayerFrame();
    }
    EXPECT_EQ(total, 0);
    // The counter itself counts: a frame that makes a string is caught.
    g_allocations = 0;
    g_counting = true;
    std::string made(64, 'x');
    g_counting = false;
    EXPECT_GT(g_allocations, 0);
}

} // namespace
