#include "platform/ui/PauseMenu.h"

#include <imgui.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/GuiSystem.h"

namespace pf {

namespace {
Ref<PauseMenu> g_instance;

constexpr const char* kResume = "Resume";
constexpr const char* kQuit = "Quit to desktop";
} // namespace

PauseMenu* PauseMenu::Instance() { return g_instance.get(); }

void PauseMenu::Awake() {
    if (PauseMenu* live = g_instance.get(); live && live != this) {
        Log::Error("PauseMenu: one is live already; the one on " + gameObject()->name + " removes itself");
        Engine::Get().Destroy(this);
        return;
    }
    g_instance = Ref<PauseMenu>(this);
}

void PauseMenu::OnDisable() {
    // A menu that goes away open must not leave the game stopped.
    if (open_) Close();
}

void PauseMenu::OnDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

bool PauseMenu::IsPaused() const { return Time::timeScale() == 0.0f; }

void PauseMenu::Open() {
    if (open_) return;
    open_ = true;
    resumeScale_ = Time::timeScale();
    Time::setTimeScale(0.0f);
}

void PauseMenu::Close() {
    if (!open_) return;
    open_ = false;
    Time::setTimeScale(resumeScale_);
}

void PauseMenu::Update() {
    if (!Input::GetKeyDown(key)) return;
    if (open_) Close();
    else if (!GameWindowOpen()) Open();
}

void PauseMenu::LateUpdate() {
    if (Input::touchControlsActive()) return;
    const bool free = open_ || GameWindowOpen();
    if (Input::cursorLocked() == free) Input::setCursorLocked(!free);
    if (Input::cursorVisible() != free) Input::setCursorVisible(free);
}

void PauseMenu::OnGUI() {
    if (!open_ || !GuiSystem::FrameOpen()) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Paused", nullptr, flags)) {
        const ImVec2 wide(ImGui::GetFontSize() * 11.0f, 0.0f);
        bool resume = ImGui::Button(kResume, wide);
        GuiSystem::NoteLastItemClickable(kResume);
        bool quit = ImGui::Button(kQuit, wide);
        GuiSystem::NoteLastItemClickable(kQuit);
        if (resume) Close();
        if (quit) Engine::Get().Quit();
    }
    ImGui::End();
}

} // namespace pf
