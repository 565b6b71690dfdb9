/*
 * On F2, makes the folder, picks a free name from the local time and has the renderer write the
 * image; a failed folder or write is logged and ends the attempt.
 */
#include "app/ScreenshotKey.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/ScreenshotName.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

void ScreenshotKey::EndFrame() {
    if (pf::Input::GetKeyDown(pf::Key::F2)) Save();
}

void ScreenshotKey::Save() {
    const std::string dir = pf::Paths::Join(pf::Paths::DataDir(), "screenshots");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Tests ec, not the return value: create_directories also returns false when the folder
    // already exists, as on every later shot.
    if (ec) {
        pf::Log::Error("screenshot failed: cannot create " + dir + ": " + ec.message());
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = ScreenshotPath(dir, local, [](const std::string& p) {
        std::error_code e;
        // With an error_code this does not throw; a path that cannot be checked counts as free.
        return std::filesystem::exists(p, e);
    });
    std::string err;
    if (!render_.SaveScreenshot(path, &err)) {
        pf::Log::Error("screenshot failed: " + path + ": " + err);
        return;
    }
    pf::Log::Info("screenshot saved: " + path);
}
