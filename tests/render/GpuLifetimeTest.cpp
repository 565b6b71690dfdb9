#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "art/PixelArt.h"
#include "tests/render/GlFixture.h"

using namespace pf;
using namespace pf::test;

namespace {

WindowOptions Headless() {
    WindowOptions o;
    o.width = kViewW;
    o.height = kViewH;
    o.headless = true;
    return o;
}

} // namespace

TEST(GpuLifetimeTest, MeshesAndTexturesMadeBeforeAWindowDrawInEachNewContext) {
    // Made with no context at all, then drawn by two windows one after the
    // other: the second must re-upload rather than use the first one's handles.
    Mesh quad = MakeQuad();
    Material m;
    m.shading = Shading::Unlit;
    m.texture = std::make_shared<Texture>(Image(1, 1, Rgba{255, 128, 0, 255}));
    Renderer renderer;  // outlives both windows, as the game's would
    for (int round = 0; round < 2; ++round) {
        Window window;
        std::string err;
        if (!window.Create(Headless(), &err)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << err;
        EXPECT_FALSE(renderer.ready()) << "shaders of a closed context must not be used";
        ASSERT_TRUE(renderer.Init(&err)) << err;
        renderer.BeginFrame(kViewW, kViewH, kSky);
        renderer.Submit(quad, m, At({0, 0, 3}));
        renderer.Render(Camera{}, glm::vec3(0), kLookNorth);
        EXPECT_TRUE(NearColour(ReadBackBuffer(kViewW, kViewH).At(kViewW / 2, kViewH / 2), {1, 128 / 255.0f, 0}))
            << "round " << round;
        renderer.EndFrame();
        window.SwapBuffers();
    }
    // And after the last window is gone, destroying them must not touch GL.
    EXPECT_FALSE(quad.Upload());
}

TEST(GpuLifetimeTest, WindowReportsBadOptionsAndResizes) {
    Window window;
    std::string err;
    WindowOptions bad = Headless();
    bad.width = 0;
    EXPECT_FALSE(window.Create(bad, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(window.isOpen());

    if (!window.Create(Headless(), &err)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << err;
    glm::ivec2 seen(0);
    window.SetResizeHandler([&](int w, int h) { seen = {w, h}; });
    window.OnResized(640, 360);
    EXPECT_EQ(seen, glm::ivec2(640, 360));
    EXPECT_EQ(window.size(), glm::ivec2(640, 360));
    window.OnResized(0, 0);  // minimised
    EXPECT_EQ(window.size(), glm::ivec2(640, 360));
    EXPECT_FALSE(window.PumpQuitEvents());
}
