#include "items/GUIDebugCommand.h"

#include "platform/engine/Log.h"
#include "platform/ui/CommandStrip.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"

namespace {
constexpr const char* kSend = "Send";
} // namespace

bool GUIDebugCommand::Wanted(pf::KeyValueStore& store) { return store.GetInt(kStoreKey, 0) == 1; }

void GUIDebugCommand::OnGUI() {
    if (!pf::GuiSystem::FrameOpen()) return;
    if (!pf::CommandStrip("GUIDebugCommand", &_message, TEXT_H, kSend)) return;
    OnDebugCommand(_message);
    _message.clear();
}

void GUIDebugCommand::OnDebugCommand(const std::string& msg) {
    // Only "give" is a command, and what it hands out is not decided: say so.
    std::string verb = msg.substr(0, msg.find(':'));
    pf::Log::Info(verb == "give" ? "debug command give: not available yet" : "debug command unknown: " + msg);
}
