/*
 * Gives render tests a real OpenGL context and compares what they draw by pixel colour. The window
 * and renderer are created once per suite and held in static members, so state left in the
 * renderer carries over unless SetUp resets it. A test passes draws to Frame, which runs one whole
 * frame and returns its pixels, and then checks them with NearColour. Where no context can be
 * made, tests are skipped, not failed.
 */
#pragma once
// A headless window shared by every test of a suite, plus helpers to draw
// quads and read pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "tests/render/TestMeshes.h"

namespace pf::test {

inline constexpr int kViewW = 160;
inline constexpr int kViewH = 120;
inline const glm::vec4 kSky(0.5f, 0.7f, 0.9f, 1.0f);
inline const glm::quat kLookNorth(1, 0, 0, 0);

// Scales first and moves second, so the offset is not scaled: (1, 0, 0) with scale 2 at (0, 0, 3)
// lands on (2, 0, 3).
inline glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

inline glm::vec3 Rgb(Rgba c) { return glm::vec3(c.r, c.g, c.b) / 255.0f; }
// A plain average without perceptual weights: (255, 128, 0) gives 383 / 765, about 0.5.
inline float Luma(Rgba c) { return (c.r + c.g + c.b) / (3.0f * 255.0f); }

class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<Window>();
        WindowOptions options;
        options.width = kViewW;
        options.height = kViewH;
        options.headless = true;
        options.title = "cubeclaw-tests";
        if (!window_->Create(options, &error_)) {
            window_.reset();
            return;
        }
        renderer_ = std::make_unique<Renderer>();
        // If the renderer fails, the window is dropped too, so a non-null window_ means both are
        // usable.
        if (!renderer_->Init(&error_)) {
            renderer_.reset();
            window_.reset();
        }
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context it was initialised in still exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the accessors below never
        // dereference null there.
        if (!window_) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << error_;
        renderer_->lighting() = Lighting{};
    }

    Renderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }

    // The pointers are borrowed, so mesh and material must live until Frame returns.
    struct Draw {
        Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        int submesh = -1;
    };
    // Renders one frame from the camera pose and returns the back buffer.
    Image Frame(const std::vector<Draw>& draws, glm::vec3 eye = glm::vec3(0.0f),
                glm::quat rot = kLookNorth, const Camera& camera = Camera{}) {
        renderer_->BeginFrame(kViewW, kViewH, kSky);
        for (const Draw& d : draws) renderer_->Submit(*d.mesh, *d.material, d.model, d.submesh);
        renderer_->Render(camera, eye, rot);
        // Pixels are read after Render and before EndFrame, while the frame is still open.
        Image image = ReadBackBuffer(kViewW, kViewH);
        renderer_->EndFrame();
        return image;
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string error_;
};

// Each channel may differ by about three 8-bit steps, so 128 accepts roughly 125 to 131. Alpha is
// not compared.
inline ::testing::AssertionResult NearColour(Rgba got, glm::vec3 want, float tol = 3.0f / 255.0f) {
    const glm::vec3 g = Rgb(got);
    if (glm::all(glm::lessThanEqual(glm::abs(g - want), glm::vec3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << want.x * 255 << "," << want.y * 255 << ","
                                         << want.z * 255 << ")";
}

} // namespace pf::test
