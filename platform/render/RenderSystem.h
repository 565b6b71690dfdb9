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
    // Called once a frame before the scene is submitted, with the view's clip space
    // (projection times view) and the camera's position: a scene that knows which of
    // its renderers the camera cannot see marks them `MeshRenderer::hidden`, and they
    // are left out of the frame. One pass at a time; `owner` names it, so only the
    // owner takes it away again.
    using VisibilityPass = std::function<void(const glm::mat4& clipFromWorld, const glm::vec3& eye)>;
    void SetVisibilityPass(const void* owner, VisibilityPass pass);
    void ClearVisibilityPass(const void* owner);
    // The counts of the last frame's 3D view: the renderer's, and the renderers hidden.
    const RenderStats& frameStats() const { return frameStats_; }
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
    VisibilityPass visibility_;
    const void* visibilityOwner_ = nullptr;
    RenderStats frameStats_;
    float renderScale_ = 1.0f;
    int framesShown_ = 0;  // frames swapped so far
    ScaledTarget scaled_;
    std::vector<std::function<void(const Image&)>> pictureWanted_;
};

} // namespace pf
