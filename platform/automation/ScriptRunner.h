#pragma once
// Runs an automation script inside the real frame loop. Input commands become SDL
// events pushed onto SDL's queue, so the game reads them exactly as a person's input.
// The game adds its own commands and expectations (teleport, expect block ...)
// through RegisterCommand/RegisterExpect: this layer knows nothing of the game.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/automation/Script.h"
#include "platform/engine/EngineSystem.h"

namespace pf {

struct CommandResult {
    enum class Kind { Ok, Failed, Error };
    Kind kind = Kind::Ok;
    std::string message;  // Failed: "expected ..., got ..."; Error: what is wrong

    static CommandResult Ok() { return {}; }
    static CommandResult Failed(std::string m) { return {Kind::Failed, std::move(m)}; }
    static CommandResult Error(std::string m) { return {Kind::Error, std::move(m)}; }
};

// Why window pixel (x, y) is refused, or "" if it lies inside a w x h window: a
// position far outside would overflow the whole pixels of an SDL event.
std::string OutsideWindowError(float x, float y, int w, int h);

class ScriptRunner : public EngineSystem {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandResult(const Args& args)>;

    explicit ScriptRunner(Script script);

    void RegisterCommand(const std::string& verb, Handler handler);
    void RegisterExpect(const std::string& subject, Handler handler);
    void SetScreenshotHook(std::function<bool(const std::string& path, std::string* error)> hook);
    // Window size in pixels, for pointer commands.
    void SetWindowSize(int w, int h) { windowW_ = w, windowH_ = h; }

    void BeginFrame() override;
    void EndFrame() override;

    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    // Where the pointer is, in window pixels from the top left.
    float pointerX() const { return pointerX_; }
    float pointerY() const { return pointerY_; }
    // Moves the pointer and taps button 0 there (for `click`).
    void ClickAt(float x, float y);
    // Ends this frame's commands and runs `then` at the start of the next frame,
    // before any later command: the "up" half of a tap of a registered command.
    void NextFrame(std::function<void()> then);

private:
    CommandResult Run(const ScriptCommand& cmd);
    CommandResult RunKey(const Args& a);
    CommandResult RunMouse(const Args& a);
    CommandResult RunExpect(const Args& a);
    // For a failed `within S expect ...`: whether its S seconds are still running (the
    // first failure starts them).
    bool StillWithin(const ScriptCommand& cmd);
    void Finish(int code, const std::string& message);
    void PushMouseButton(int button, bool down);
    void PushMotion(float x, float y, float dx, float dy);

    Script script_;
    size_t next_ = 0;
    long long waitFrames_ = 0;
    double waitUntil_ = -1.0;
    double withinUntil_ = -1.0;  // while a `within` is asked again each frame
    std::vector<std::function<void()>> afterWait_;  // the "up" half of taps
    std::vector<std::string> pendingShots_;
    std::map<std::string, Handler> commands_;
    std::map<std::string, Handler> expects_;
    std::function<bool(const std::string&, std::string*)> screenshot_;
    float pointerX_ = 0, pointerY_ = 0;
    int windowW_ = 1280, windowH_ = 720;
    int currentLine_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
};

} // namespace pf
