// In the browser build only: what the page's own tests ask the running game, so that
// they can drive it with the browser's real touch, mouse and key events: where a
// widget is on the page (CSS pixels) and how big, the scene, whether play is paused
// and the pointer held, the smallest text and control on screen, and in a host's
// world whether each other player is in view and where their name is. It only reads.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "net/play/NetPlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Window.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

// The text size of a widget that shows text, in window pixels; 0 for none.

// "Canvas/Window/Button": which widget, for a failure to name.
std::string PathOf(const pf::GameObject& object) {
    std::string path = object.name;
    for (const pf::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* cubeclaw_probe(const char* name) {
    static std::string out;
    const pf::Engine* engine = pf::Engine::Exists() ? &pf::Engine::Get() : nullptr;
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    const pf::InputSystem* input = pf::InputSystem::Current();
    out = "{\"scene\":" + Quoted(engine ? engine->sceneName() : "");
    out += ",\"timeScale\":" + Num(engine ? engine->time().timeScale : 1.0f);
    out += std::string(",\"locked\":") + (input && input->cursorLocked() ? "true" : "false");
    out += std::string(",\"held\":") + (input && input->pointerHeld() ? "true" : "false");
    out += std::string(",\"touchShown\":") + (input && input->touchControlsShown() ? "true" : "false");
    if (input) {
        // The on-screen buttons, by input name, with what they read and where they are.
        out += ",\"touch\":{";
        const pf::TouchControls& tc = input->touchControls();
        bool first = true;
        for (const pf::TouchButton& b : tc.buttons()) {
            out += std::string(first ? "" : ",") + Quoted(b.name) + ":{\"label\":" + Quoted(b.label) + ",\"x\":" +
                   Num(b.anchor.x) + ",\"y\":" + Num(b.anchor.y) + ",\"r\":" + Num(tc.RadiusOf(b)) + "}";
            first = false;
        }
        out += "}";
    }
    // In a host's world, the other players as the camera shows them (the name's place
    // in the GUI's units, which are the page's CSS pixels).
    if (const net::NetPlay* play = engine ? pf::Engine::Get().FindObjectOfType<net::NetPlay>() : nullptr) {
        out += ",\"players\":[";
        bool first = true;
        for (const net::PlayerSighting& s : play->Sightings()) {
            out += std::string(first ? "" : ",") + "{\"name\":" + Quoted(s.name) + ",\"seen\":" +
                   (s.seen ? "true" : "false") + ",\"x\":" + Num(s.label.x) + ",\"y\":" + Num(s.label.y) +
                   ",\"distance\":" + Num(s.distance) + "}";
            first = false;
        }
        out += "]";
    }
    if (const pf::CameraComponent* cam = pf::CameraComponent::Main()) {
        const glm::vec3 look = cam->transform().eulerAngles();
        out += ",\"look\":[" + Num(look.y) + "," + Num(look.x) + "]";
    }
    if (gui) {
        const glm::vec2 screen = gui->screenSize();
        out += ",\"screen\":[" + Num(screen.x) + "," + Num(screen.y) + "]";
        out += ",\"touchDrawn\":" + std::to_string(gui->lastFrame().touchControls);
        const pf::WidgetTree tree = gui->BuildTree();
        float minText = 0.0f, minControl = 0.0f;
        bool anyControl = false;
        std::string minTextName, minControlName;  // which, so that a failure can say
        const pf::WidgetEntry* found = nullptr;
        for (const pf::WidgetEntry& e : tree.entries()) {
            if (const float t = pf::TextPixels(e); t > 0.0f && (minText <= 0.0f || t < minText)) {
                minText = t;
                minTextName = PathOf(*e.widget->gameObject());
            }
            if (e.widget->interactive()) {
                const float side = std::min(e.rect.size().x, e.rect.size().y);
                if (!anyControl || side < minControl) {
                    anyControl = true;
                    minControl = side;
                    minControlName = PathOf(*e.widget->gameObject());
                }
            }
            if (name && e.widget->gameObject()->name == name) found = &e;  // the front-most
        }
        out += ",\"minText\":" + Num(minText) + ",\"minControl\":" + Num(minControl);
        out += ",\"minTextOf\":" + Quoted(minTextName) + ",\"minControlOf\":" + Quoted(minControlName);
        if (found) {
            const pf::UIRect& r = found->rect;
            out += ",\"widget\":{\"x\":" + Num(r.center().x) + ",\"y\":" + Num(r.center().y) + ",\"w\":" +
                   Num(r.size().x) + ",\"h\":" + Num(r.size().y) + "}";
        } else if (name && *name) {
            // An immediate-mode item (the pause menu's): its centre only.
            if (auto at = gui->FindClickable(name))
                out += ",\"widget\":{\"x\":" + Num(at->x) + ",\"y\":" + Num(at->y) + ",\"w\":0,\"h\":0}";
        }
    }
    out += "}";
    return out.c_str();
}
