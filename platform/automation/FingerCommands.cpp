/*
 * Turns one script line into one SDL touch event. RunFinger checks the words, the finger's state
 * and the position, then pushes the event and records the finger's place in a map that the
 * registered handler keeps between calls. The checks come before the push and the record, so a
 * refused command leaves both the queue and the map as they were. A finger has to go down before
 * it can move or lift.
 */
#include "platform/automation/FingerCommands.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/automation/ScriptRunner.h"

namespace pf {

namespace {

struct FingerState {
    glm::vec2 at{0.0f};  // shares of the window, as SDL sends them
};

CommandResult RunFinger(const ScriptRunner::Args& a, const std::function<glm::ivec2()>& windowSize,
                        std::map<long long, FingerState>& down) {
    const char* usage = "usage: finger down|move|up X Y [ID]";
    if (a.size() != 3 && a.size() != 4) return CommandResult::Error(usage);
    float x = 0, y = 0;
    int id = 0;
    if (!ParseFloatWord(a[1], &x) || !ParseFloatWord(a[2], &y)) return CommandResult::Error(usage);
    if (a.size() == 4 && (!ParseIntWord(a[3], &id) || id < 0)) return CommandResult::Error(usage);
    Uint32 type = 0;
    if (a[0] == "down") type = SDL_FINGERDOWN;
    else if (a[0] == "move") type = SDL_FINGERMOTION;
    else if (a[0] == "up") type = SDL_FINGERUP;
    else return CommandResult::Error("finger action must be down, move or up: " + a[0]);
    const bool isDown = down.count(id) != 0;
    if (type == SDL_FINGERDOWN && isDown)
        return CommandResult::Error("finger " + std::to_string(id) + " is down already");
    if (type != SDL_FINGERDOWN && !isDown)
        return CommandResult::Error("finger " + std::to_string(id) + " is not down");

    // A size of 0 becomes 1, which keeps the divisions below finite.
    const glm::ivec2 size = glm::max(windowSize(), glm::ivec2(1));
    if (std::string outside = OutsideWindowError(x, y, size.x, size.y); !outside.empty())
        return CommandResult::Error("finger " + outside);
    // Pixel 200 of a window 800 wide becomes 0.25.
    const glm::vec2 at(x / float(size.x), y / float(size.y));
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = SDL_TouchID(kScriptTouchDevice);
    e.tfinger.fingerId = SDL_FingerID(id);
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    // The move since this finger's last event, also in shares: from x 0.25 to 0.75 gives dx 0.5. A
    // finger going down has no earlier place, and testing isDown first keeps down[id] from adding
    // an entry here.
    e.tfinger.dx = isDown ? at.x - down[id].at.x : 0.0f;
    e.tfinger.dy = isDown ? at.y - down[id].at.y : 0.0f;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
    if (type == SDL_FINGERUP) down.erase(id);
    else down[id].at = at;
    return CommandResult::Ok();
}

} // namespace

void RegisterFingerCommands(ScriptRunner& runner, std::function<glm::ivec2()> windowSize) {
    // Which fingers are down lives with the command, for the run.
    auto down = std::make_shared<std::map<long long, FingerState>>();
    runner.RegisterCommand("finger", [windowSize = std::move(windowSize), down](const ScriptRunner::Args& a) {
        return RunFinger(a, windowSize, *down);
    });
}

} // namespace pf
