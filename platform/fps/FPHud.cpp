#include "platform/fps/FPHud.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"

namespace pf {

namespace {
struct FrameDraws {
    long long frame = -1;
    int depth = 0;
    std::vector<FPHudDraw> draws;
};
FrameDraws& State() {
    static FrameDraws s;
    return s;
}
long long CurrentFrame() {
    return Engine::Exists() ? Engine::Get().time().frameCount : 0;
}
// Drops last frame's list the first time this frame touches it.
FrameDraws& ThisFrame() {
    FrameDraws& s = State();
    const long long frame = CurrentFrame();
    if (s.frame != frame) {
        s.frame = frame;
        s.draws.clear();  // keeps the capacity: no allocation once warmed up
        s.depth = 0;
    }
    return s;
}
} // namespace

void FPHud::SetDepth(int depth) { ThisFrame().depth = depth; }

void FPHud::DrawTexture(const FPRect& rect, Texture& texture) {
    FrameDraws& s = ThisFrame();
    FPHudDraw d{rect, &texture, s.depth};
    s.draws.push_back(d);
    Submit(d, texture);
}

std::span<const FPHudDraw> FPHud::Draws() {
    FrameDraws& s = State();
    if (s.frame != CurrentFrame()) return {};
    return s.draws;
}

void FPHud::Submit(const FPHudDraw& d, Texture& texture) {
    // Only inside an open GUI frame: headless tests and runs without the GUI layer
    // keep the record and draw nothing.
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    if (!ctx || !ctx->WithinFrameScope) return;
    const unsigned handle = texture.GlHandle();
    if (handle == 0) return;
    // Our images are bottom row first: flip v so the picture stands upright.
    const glm::vec2 k = texture.uvScale();
    ImGui::GetForegroundDrawList()->AddImage(reinterpret_cast<ImTextureID>(intptr_t(handle)),
                                             ImVec2(d.rect.x, d.rect.y),
                                             ImVec2(d.rect.x + d.rect.width, d.rect.y + d.rect.height),
                                             ImVec2(0.0f, k.y), ImVec2(k.x, 0.0f));
}

} // namespace pf
