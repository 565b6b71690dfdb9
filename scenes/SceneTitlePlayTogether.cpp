// The title's "Play together" window "wndPlayTogether": join a host by address and
// name (and password), or host one of the three slots from this game.
#include "flow/MenuKit.h"
#include "flow/PlayTogetherWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextureWidget.h"
#include "scenes/FlowScenes.h"
#include "scenes/SceneNetPlay.h"

namespace {

// Panel, captions, fields, buttons and status text all take this one depth, so the window stacks
// as a unit.
constexpr int kDepth = 20;
constexpr float kFieldX = 90.0f;
constexpr glm::vec2 kFieldSize{380.0f, 40.0f};

// One caption and one field on a shared height `y`. The name is a stem: "JoinName" gives the
// objects "lblJoinName" and "txtJoinName".
pf::TextField* FieldRow(pf::Engine& e, pf::GameObject& window, const std::string& name, const std::string& caption,
                        const std::string& placeholder, float y) {
    menu_kit::AddRowCaption(e, window, "lbl" + name, caption, y, kDepth);
    return menu_kit::AddTextField(e, window, "txt" + name, placeholder, {kFieldX, y}, kFieldSize, kDepth);
}

} // namespace

pf::GameObject* BuildPlayTogether(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, canvas, "wndPlayTogether", {0, -25}, {760, 620}, kPanelColor);
    panel->depth = kDepth;
    // 760 * 0.66 is about 502, so the scaled panel fits that width with some 9 units to spare on
    // each side.
    Upright(*panel, {0, 0})->scale = 0.66f;  // upright the canvas is 520 wide
    pf::GameObject* window = panel->gameObject();
    auto* self = window->AddComponent<PlayTogetherWindow>();
    AddLabel(e, *window, "lblPlayTogetherTitle", "Play together", {0, 255}, 36.0f)->depth = kDepth;

    AddLabel(e, *window, "lblJoinCaption", "Join a game", {0, 212}, 26.0f, {1.0f, 0.85f, 0.70f, 1.0f})->depth = kDepth;
    self->address = FieldRow(e, *window, "JoinAddress", "Address", "HOST:PORT", 170);
    self->name = FieldRow(e, *window, "JoinName", "Your name", "the others see it", 125);
    self->password = FieldRow(e, *window, "JoinPassword", "Password", "if the host has one", 80);
    self->password->secret = true;
    pf::Button* join = AddButton(e, *window, "btnJoin", "Join", {0, 28}, {260, 52});
    join->confirms = true;  // Return joins

    AddLabel(e, *window, "lblHostCaption", "Or host one of your slots", {0, -32}, 26.0f, {1.0f, 0.85f, 0.70f, 1.0f})
        ->depth = kDepth;
    self->hostPort = FieldRow(e, *window, "HostPort", "Port", "41000", -77);
    pf::Button* slots[3] = {};
    for (int n = 1; n <= 3; ++n) {
        // n - 2 centres the row on slot 2: x is -230, 0 and 230, and buttons 210 wide leave gaps
        // of 20.
        slots[n - 1] = AddButton(e, *window, "btnHostSlot" + std::to_string(n), "Host slot " + std::to_string(n),
                                 {float(n - 2) * 230.0f, -130}, {210, 50});
        // n is captured by value, so each button keeps its own slot number; a reference would
        // dangle once the loop ends.
        OnClick(*slots[n - 1], *self, "OnHost", [self, n] { self->OnHost(n); });
    }
    self->status = AddBoxText(e, *window, "lblPlayTogetherStatus", "", {0, -190}, {700, 56}, 22.0f, kDepth);
    self->status->color = {1.0f, 0.55f, 0.45f, 1.0f};
    pf::Button* back = AddButton(e, *window, "btnPlayTogetherBack", "Back", {0, -268}, {260, 52});
    back->cancels = true;
    // The buttons were made without a depth, so they get it here; a button added to the window has
    // to join this list.
    for (pf::Button* b : {join, back, slots[0], slots[1], slots[2]}) b->depth = kDepth;

    // Both functions capture the engine by reference, so it must outlive the window's component,
    // which keeps them.
    self->join = [&e](const JoinChoice& c, std::string* why) { return JoinFromTitle(e, c, why); };
    self->host = [&e](int slot, const JoinChoice& c, std::string* why) { return HostFromTitle(e, slot, c, why); };
    OnClick(*join, *self, "OnJoin", [self] { self->OnJoin(); });
    OnClick(*back, *self, "OnPlayTogetherBack", [window] { window->SetActive(false); });
    // Built hidden: whoever opens the window activates the returned object. Back only deactivates
    // it, so the same object can be shown again.
    window->SetActive(false);
    return window;
}
