/*
 * Collects the scene's mesh renderers and draws them once a frame through the Renderer.
 * AfterLateUpdate takes the main camera, runs the visibility pass, submits a mesh for each filled
 * material slot and renders, and EndFrame then swaps the window's buffers. Mesh renderers are held
 * as plain pointers, so each must be unregistered before it is destroyed.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"

namespace pf {

namespace {
RenderSystem* g_render = nullptr;
}

RenderSystem::RenderSystem(Window& window) : window_(window) { g_render = this; }

RenderSystem::~RenderSystem() {
    // A system created later may have taken the pointer over, and it must then stay.
    if (g_render == this) g_render = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_render; }

bool RenderSystem::Init(std::string* err) {
    framesShown_ = 0;
    return renderer_.Init(err);
}

void RenderSystem::Register(MeshRenderer* r) {
    // A second registration is ignored, or the mesh would be submitted twice a frame.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}

void RenderSystem::Unregister(MeshRenderer* r) {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), r), renderers_.end());
}

void RenderSystem::AfterLateUpdate() {
    if (!window_.isOpen()) return;
    glm::ivec2 size = window_.drawableSize();
    CameraComponent* cam = CameraComponent::Main();
    glm::vec4 sky = cam ? cam->skyColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    // At scale 1 or above Begin is not called at all; if it fails, the frame is drawn at window
    // size.
    const bool scaled = renderScale_ < 1.0f && scaled_.Begin(ScaledTarget::SizeFor(size, renderScale_));
    const glm::ivec2 drawn = scaled ? scaled_.size() : size;
    renderer_.BeginFrame(drawn.x, drawn.y, sky);
    // Without a camera the frame is only begun with the fallback colour. Picture requests stay
    // queued until a frame has one.
    if (!cam) {
        if (scaled) scaled_.End(size);
        return;
    }
    cam->lens.SetViewport(size.x, size.y);
    const glm::vec3 eye = cam->transform().position();
    // Has to run before the loop, which reads the hidden flags this pass sets.
    if (visibility_) visibility_(cam->lens.Projection(drawn.x, drawn.y) * Camera::View(eye, cam->transform().rotation()), eye);
    int hidden = 0;
    // Nothing called in this loop may register or unregister a renderer, as that would invalidate
    // the iteration.
    for (MeshRenderer* r : renderers_) {
        if (!r->visible || !r->isActiveAndEnabled()) continue;
        if (r->hidden) {
            ++hidden;
            continue;
        }
        MeshFilter* mf = r->gameObject()->GetComponent<MeshFilter>();
        const std::shared_ptr<Mesh>* shown = mf ? (mf->drawMesh ? &mf->drawMesh : &mf->sharedMesh) : nullptr;
        // A mesh drawn in place of the shared one is the GPU's alone.
        if (mf && mf->drawMesh) mf->drawMesh->SetDropListsOnUpload(true);
        glm::mat4 model = r->transform().localToWorld();
        for (size_t slot = 0; slot < r->sharedMaterials.size(); ++slot) {
            const auto& mat = r->sharedMaterials[slot];
            Mesh* mesh = nullptr;
            int submesh = -1;
            // The slot's own part comes first, then the submesh of the same number, and the whole
            // mesh for slot 0 only. With two materials but neither parts nor a submesh list, slot
            // 1 draws nothing.
            if (slot < r->parts.size() && r->parts[slot]) {
                mesh = r->parts[slot].get();
            } else if (shown && *shown && (*shown)->hasSubmeshList()) {
                mesh = shown->get();
                submesh = int(slot);
            } else if (slot == 0 && shown && *shown) {
                mesh = shown->get();
            }
            if (mesh && mat && mesh->vertexCount() > 0) renderer_.Submit(*mesh, *mat, model, submesh);
        }
    }
    renderer_.Render(cam->lens, eye, cam->transform().rotation());
    frameStats_ = renderer_.stats();
    frameStats_.hidden = hidden;
    // The scaled target ends before the read-back, which works at window size. That comes after
    // afterScene_, so pictures include what it draws.
    if (scaled) scaled_.End(size);
    if (afterScene_) afterScene_();
    if (!pictureWanted_.empty()) {
        const Image view = ReadBackBuffer(size.x, size.y);
        // The list is moved out first, so a callback that asks for another picture queues it for
        // the next frame instead of growing the list being walked.
        auto wanted = std::move(pictureWanted_);
        pictureWanted_.clear();
        for (auto& done : wanted) done(view);
    }
}

void RenderSystem::EndFrame() {
    if (!window_.isOpen()) return;
    renderer_.EndFrame();
    window_.SwapBuffers();
    // After the first frame is shown, one shader a frame is compiled ahead of need.
    if (framesShown_++ > 0) renderer_.WarmUp();
}

void RenderSystem::SetVisibilityPass(const void* owner, VisibilityPass pass) {
    visibilityOwner_ = owner;
    visibility_ = std::move(pass);
}

void RenderSystem::ClearVisibilityPass(const void* owner) {
    // An earlier owner that clears late must not remove the pass a newer one has set.
    if (owner != visibilityOwner_) return;
    visibilityOwner_ = nullptr;
    visibility_ = nullptr;
}

void RenderSystem::RequestScenePicture(std::function<void(const Image&)> done) {
    // An empty function is dropped here, since calling it later would throw.
    if (done) pictureWanted_.push_back(std::move(done));
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* err) {
    glm::ivec2 size = window_.drawableSize();
    // The pf:: is needed: inside the class the plain name finds this method, not the free
    // function.
    return pf::SaveScreenshot(path, size.x, size.y, err);
}

} // namespace pf
