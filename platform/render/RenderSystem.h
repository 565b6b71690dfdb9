#pragma once
// Draws the scene once per frame, after the late pass, from the main camera, and
// presents the frame at its end. Owns the renderer; the window belongs to the app.
#include <functional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/Window.h"

namespace pf {

class MeshRenderer;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Window& window);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Init(std::string* err);
    static RenderSystem* Current();

    void Register(MeshRenderer* r);
    void Unregister(MeshRenderer* r);

    void AfterLateUpdate() override;
    void EndFrame() override;

    Renderer& renderer() { return renderer_; }
    Window& window() { return window_; }
    glm::ivec2 screenSize() const { return window_.drawableSize(); }
    // Extra drawing after the scene and before the GUI (crack overlays, effects).
    void SetAfterSceneHook(std::function<void()> hook) { afterScene_ = std::move(hook); }
    bool SaveScreenshot(const std::string& path, std::string* err);
    // This frame's 3D view, read back once drawn and before the GUI goes over it,
    // handed to `done` (bottom row first, as Image keeps it). One asked for when the
    // scene ends before its view is drawn is dropped.
    void RequestScenePicture(std::function<void(const Image&)> done);
    void SceneUnloading() override { pictureWanted_.clear(); }
    size_t rendererCount() const { return renderers_.size(); }
    // The 3D view's resolution as a share of the screen's (0.5..1): below 1 it is
    // drawn smaller and scaled up with nearest filtering; the GUI stays sharp.
    void SetRenderScale(float scale) { renderScale_ = scale; }
    float renderScale() const { return renderScale_; }

private:
    Window& window_;
    Renderer renderer_;
    std::vector<MeshRenderer*> renderers_;
    std::function<void()> afterScene_;
    float renderScale_ = 1.0f;
    int framesShown_ = 0;  // frames swapped so far
    ScaledTarget scaled_;
    std::vector<std::function<void(const Image&)>> pictureWanted_;
};

} // namespace pf
