#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <imgui.h>

#include "platform/engine/Engine.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/UiScale.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "tests/input/InputEvents.h"
#include "tests/render/GlFixture.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

const glm::vec3 kGreen{0.0f, 1.0f, 0.0f};

// A headless window with the render and GUI systems over one small scene: the
// camera looks at a green quad that fills all but the edges of the view.
class GuiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = kViewW;
        o.height = kViewH;
        o.headless = true;
        std::string err;
        if (!window.Create(o, &err)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << err;
        render = std::make_unique<RenderSystem>(window);
        ASSERT_TRUE(render->Init(&err)) << err;
        gui = std::make_unique<GuiSystem>(&window);
        ASSERT_TRUE(gui->rendersToGl());

        GameObject* cam = engine.CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<CameraComponent>([](CameraComponent& c) { c.skyColor = kSky; });
        GameObject* quad = engine.CreateObject("Quad");
        quad->transform().localPosition = {0, 0, 3};
        auto material = std::make_shared<Material>();
        material->shading = Shading::Unlit;
        material->color = glm::vec4(kGreen, 1.0f);
        quad->AddComponent<MeshFilter>([](MeshFilter& f) { f.SetMesh(std::make_shared<Mesh>(MakeQuad(1.6f))); });
        quad->AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterials = {material}; });
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<UIRoot>();
    }
    void TearDown() override {
        gui.reset();  // before the window: its GL objects live in the window's context
        render.reset();
        KeyValueStore::Default().DeleteKey(UiScale::kStoreKey);  // a test's scale stays its own
    }

    // The frame as the engine draws it, read back before it is presented.
    Image DrawFrame() {
        render->AfterLateUpdate();
        gui->BeginGui();
        gui->EndGui();
        return ReadBackBuffer(kViewW, kViewH);
    }
    // Window pixel (x, y from the top left) of a bottom-row-first read-back.
    static Rgba At(const Image& img, int x, int y) { return img.At(x, kViewH - 1 - y); }

    Window window;
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<GuiSystem> gui;
    GameObject* canvas = nullptr;
};

std::shared_ptr<Texture> Quadrants() {
    // Bottom row first: bottom-left red, bottom-right green, top-left blue, top-right white.
    Image img(2, 2);
    img.Set(0, 0, {255, 0, 0, 255});
    img.Set(1, 0, {0, 255, 0, 255});
    img.Set(0, 1, {0, 0, 255, 255});
    img.Set(1, 1, {255, 255, 255, 255});
    return std::make_shared<Texture>(std::move(img));
}

} // namespace

TEST_F(GuiRenderTest, WidgetsDrawOverTheSceneWithTheirTextureTheRightWayUp) {
    // A 40 × 40 picture of the whole texture, 40 px left of the centre (80, 60).
    GameObject* pic = engine.CreateObject("Picture", canvas);
    pic->transform().localPosition = {-40, 0, 0};
    pic->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {40, 40};
        w.texture = Quadrants();
    });
    // A flat orange patch at the top right, in the sky.
    GameObject* patch = engine.CreateObject("Patch", canvas);
    patch->transform().localPosition = {60, 45, 0};
    patch->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {20, 20};
        w.color = {1.0f, 0.5f, 0.0f, 1.0f};
    });

    Image img = DrawFrame();
    EXPECT_TRUE(gui->lastFrame().rendered);
    EXPECT_EQ(gui->lastFrame().widgets, 2);
    EXPECT_TRUE(NearColour(At(img, 80, 60), kGreen)) << "the 3D frame is still there around the widgets";
    EXPECT_TRUE(NearColour(At(img, 2, 2), glm::vec3(kSky)));
    // The picture spans x 20..60, y 40..80: its top half shows the texture's top row.
    EXPECT_TRUE(NearColour(At(img, 30, 50), {0, 0, 1})) << "top left";
    EXPECT_TRUE(NearColour(At(img, 50, 50), {1, 1, 1})) << "top right";
    EXPECT_TRUE(NearColour(At(img, 30, 70), {1, 0, 0})) << "bottom left";
    EXPECT_TRUE(NearColour(At(img, 50, 70), {0, 1, 0})) << "bottom right";
    EXPECT_TRUE(NearColour(At(img, 140, 15), {1, 0.5f, 0}));

    // One atlas cell by its UV rectangle, v from the bottom: the bottom-right texel.
    pic->GetComponent<TextureWidget>()->uvRect = {0.5f, 0.0f, 0.5f, 0.5f};
    img = DrawFrame();
    EXPECT_TRUE(NearColour(At(img, 30, 50), {0, 1, 0}));
    EXPECT_TRUE(NearColour(At(img, 50, 70), {0, 1, 0}));

    // Hidden with its parent: the scene shows through again.
    canvas->SetActive(false);
    img = DrawFrame();
    EXPECT_TRUE(NearColour(At(img, 30, 50), kGreen));
    EXPECT_EQ(gui->lastFrame().widgets, 0);
}

TEST_F(GuiRenderTest, TheFadeCoversWidgetsAndScene) {
    GameObject* patch = engine.CreateObject("Patch", canvas);
    patch->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {20, 20};
        w.color = {1.0f, 0.5f, 0.0f, 1.0f};
    });
    gui->fade().Start({0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, 0.0f);  // half black, held
    Image img = DrawFrame();
    EXPECT_TRUE(NearColour(At(img, 80, 60), {0.5f, 0.25f, 0.0f}, 4.0f / 255.0f));
    EXPECT_TRUE(NearColour(At(img, 80, 20), kGreen * 0.5f, 4.0f / 255.0f));
}

// At UI scale 2 a pixel canvas draws twice as big, where the pointer finds it, and
// the focus ring shows around the focused widget until the mouse moves.
TEST_F(GuiRenderTest, AtScaleTwoWidgetsAndTheFocusRingDrawWhereThePointerFindsThem) {
    const glm::vec3 orange{1.0f, 0.5f, 0.0f}, ring{1.0f, 0.82f, 0.25f};
    GameObject* patch = engine.CreateObject("Patch", canvas);
    patch->transform().localPosition = {20, 10, 0};
    patch->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {20, 20};
        w.color = {1.0f, 0.5f, 0.0f, 1.0f};
    });
    GameObject* hidden = engine.CreateObject("Invisible", canvas);
    hidden->transform().localPosition = {-25, -10, 0};
    Button* button = hidden->AddComponent<Button>([](Button& b) {
        b.size = {10, 10};
        b.normalColor = b.hoverColor = b.pressedColor = glm::vec4(0.0f);
    });

    ASSERT_FLOAT_EQ(gui->uiScale(), 1.0f) << "a headless window reads as 96 dpi";
    Image img = DrawFrame();
    EXPECT_TRUE(NearColour(At(img, 95, 55), orange));  // 90..110 × 40..60 at scale 1

    gui->SetUiScaleSetting(2.0f);  // the font atlas is rebuilt on GL in the next frame
    gui->Navigate({0, 0, true, false});
    ASSERT_EQ(gui->focusedWidget(), button);
    img = DrawFrame();
    EXPECT_TRUE(gui->lastFrame().rendered);
    EXPECT_NE(ImGui::GetIO().Fonts->TexID, ImTextureID(nullptr));
    // The patch now spans 100..140 × 20..60, as the tree says the pointer finds it.
    EXPECT_TRUE(RectNear(gui->BuildTree().Find(patch->GetComponent<TextureWidget>())->rect, {100, 20}, {140, 60}));
    EXPECT_TRUE(NearColour(At(img, 135, 25), orange));
    EXPECT_FALSE(NearColour(At(img, 95, 55), orange));
    // The button spans 20..40 × 70..90; its ring runs 6 px wide, 6 px outside it.
    EXPECT_TRUE(gui->lastFrame().focusRing);
    EXPECT_TRUE(NearColour(At(img, 11, 80), ring));
    EXPECT_TRUE(NearColour(At(img, 30, 61), ring));
    EXPECT_FALSE(NearColour(At(img, 30, 80), ring)) << "a ring, not a fill";

    gui->HandleEvent(Motion(5, 5, 2, 2));
    img = DrawFrame();
    EXPECT_FALSE(NearColour(At(img, 11, 80), ring));
}
