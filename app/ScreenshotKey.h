#pragma once
// F2 in any scene saves the current frame under <data dir>/screenshots/. Runs its
// EndFrame before the render system's, so the back buffer still holds the finished
// frame (scene and GUI) and has not been presented yet.
#include "platform/engine/EngineSystem.h"

namespace pf {
class RenderSystem;
}

class ScreenshotKey : public pf::EngineSystem {
public:
    explicit ScreenshotKey(pf::RenderSystem& render) : render_(render) {}
    void EndFrame() override;

private:
    void Save();
    pf::RenderSystem& render_;
};
