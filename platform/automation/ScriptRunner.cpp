/*
 * Plays a parsed script as simulated input, a frame at a time. BeginFrame first serves any wait,
 * then runs what earlier commands left in afterWait_, then executes commands until one sets a
 * wait, fails or ends the run. Input verbs push SDL events, while expect verbs compare engine
 * state; both return a CommandResult, whose kind decides whether the script goes on, asks again or
 * stops. Screenshots are queued by commands and taken in EndFrame. Finish records the exit code
 * and asks the engine to quit.
 */
#include "platform/automation/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/automation/PadCommands.h"
#include "platform/automation/SyntheticKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrintableText.h"

namespace pf {

namespace {
// The space goes before each word but the first one taken, so {"key", "Left", "Shift"} from 1
// gives "Left Shift". A `from` at or past the end gives an empty string.
std::string Join(const ScriptRunner::Args& a, size_t from) {
    std::string out;
    for (size_t i = from; i < a.size(); ++i) out += (i > from ? " " : "") + a[i];
    return out;
}

// %g keeps six significant digits and drops trailing zeros, so the mouse limit reads 100000 and a
// half reads 0.5.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A relative move bigger than any screen is a typo, and past 2^31 no int holds it.
constexpr float kMaxMouseMove = 100000.0f;
// The most of a script line an error quotes, and the longest error line a run prints.
constexpr size_t kMaxQuotedBytes = 200;
constexpr size_t kMaxMessageBytes = 400;

// Our buttons 0 left, 1 right, 2 middle.
int SdlButton(int b) { return b == 0 ? SDL_BUTTON_LEFT : b == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE; }
} // namespace

// The far edges are exclusive: in a 1280 x 720 window x = 1279.5 is inside and x = 1280 is
// refused. A NaN fails the comparisons and is refused too.
std::string OutsideWindowError(float x, float y, int w, int h) {
    if (x >= 0.0f && y >= 0.0f && x < float(w) && y < float(h)) return "";
    return "position " + Num(x) + " " + Num(y) + " lies outside the " + std::to_string(w) + " x " +
           std::to_string(h) + " window";
}

// Registration happens in the body, when the command maps are already built, because it is handed
// the runner itself.
ScriptRunner::ScriptRunner(Script script) : script_(std::move(script)) { RegisterPadCommands(*this); }

// Registering a name again replaces its handler. Run and RunExpect match their built-in names
// first, so a handler registered as "wait" or "scene" is never reached.
void ScriptRunner::RegisterCommand(const std::string& verb, Handler handler) { commands_[verb] = std::move(handler); }
void ScriptRunner::RegisterExpect(const std::string& subject, Handler handler) { expects_[subject] = std::move(handler); }
void ScriptRunner::SetScreenshotHook(std::function<bool(const std::string&, std::string*)> hook) {
    screenshot_ = std::move(hook);
}

void ScriptRunner::BeginFrame() {
    if (finished_) return;
    Engine& engine = Engine::Get();
    // The frame on which the counter reaches 0 goes on at once: "frames 3" run in frame 10 is
    // counted down in 11 and 12, and the next command runs in frame 13.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (waitUntil_ >= 0.0) {
        if (engine.time().unscaledTime < waitUntil_) return;
        waitUntil_ = -1.0;
    }
    // Releases go out before any new command, so the up half of a tap is queued ahead of whatever
    // the script does next.
    for (auto& f : afterWait_) f();
    afterWait_.clear();
    // Commands run back to back in one frame until one sets a wait or finishes the run.
    while (next_ < script_.commands.size() && waitFrames_ == 0 && waitUntil_ < 0.0 && !finished_) {
        const ScriptCommand& cmd = script_.commands[next_++];
        currentLine_ = cmd.line;
        CommandResult r = Run(cmd);
        if (r.kind == CommandResult::Kind::Ok) {
            // A success closes the time window, so the next `within` line starts its own.
            withinUntil_ = -1.0;
            continue;
        }
        // Only a Failed expectation is worth asking again; an Error, such as a usage mistake,
        // would not change with time and ends the run at once.
        if (r.kind == CommandResult::Kind::Failed && StillWithin(cmd)) {
            --next_;  // asked again next frame
            waitFrames_ = 1;
            return;
        }
        withinUntil_ = -1.0;
        Finish(1, "script:" + std::to_string(cmd.line) + ": " + r.message);
        return;
    }
    // A tap on the last line still has its release in afterWait_, so the run ends one frame later,
    // after the up event has been pushed.
    if (next_ >= script_.commands.size() && waitFrames_ == 0 && waitUntil_ < 0.0 && afterWait_.empty() && !finished_) {
        Finish(0, "");
    }
}

void ScriptRunner::EndFrame() {
    // Taken here, after the frame is drawn and before it is presented.
    for (const std::string& path : pendingShots_) {
        std::string err;
        if (!screenshot_ || !screenshot_(path, &err)) {
            Finish(1, "script:" + std::to_string(currentLine_) + ": screenshot " + path + " failed: " +
                          (screenshot_ ? err : "no renderer"));
            // The shots still queued behind a failed one are dropped by the clear below.
            break;
        }
        Log::Info("screenshot written: " + path);
    }
    pendingShots_.clear();
}

// A later call replaces the exit code: a screenshot that fails in EndFrame turns the 0 set earlier
// in the same frame into 1.
void ScriptRunner::Finish(int code, const std::string& message) {
    finished_ = true;
    exitCode_ = code;
    // A message may quote the script's own bytes: a terminal must not act on them,
    // and a line of megabytes is cut to what a reader can use.
    if (!message.empty()) std::fprintf(stderr, "%s\n", PrintableText(ClippedText(message, kMaxMessageBytes)).c_str());
    Engine::Get().Quit();
}

CommandResult ScriptRunner::Run(const ScriptCommand& cmd) {
    const Args& a = cmd.words;
    // The parser drops lines without words, so there is a first word here.
    const std::string& verb = a[0];
    int n = 0;
    float f = 0, g = 0;
    if (verb == "frames") {
        if (a.size() != 2 || !ParseIntWord(a[1], &n) || n < 0) return CommandResult::Error("usage: frames N");
        waitFrames_ = n;
        return CommandResult::Ok();
    }
    if (verb == "wait") {
        if (a.size() != 2 || !ParseFloatWord(a[1], &f) || f < 0) return CommandResult::Error("usage: wait SECONDS");
        // The unscaled clock keeps running while the game's time scale is 0, so a script can wait
        // through a pause. Even "wait 0" sets a wait and lets the next command run only in the
        // next frame.
        waitUntil_ = Engine::Get().time().unscaledTime + f;
        return CommandResult::Ok();
    }
    if (verb == "key") return RunKey(a);
    if (verb == "type") {
        if (a.size() < 2) return CommandResult::Error("usage: type TEXT");
        // A frame later: a click just before, which chooses the field, is routed to the
        // widgets only after the frame's events are read, text and all.
        waitFrames_ = 1;
        afterWait_.push_back([text = Join(a, 1)] { PushTextEvent(text); });
        return CommandResult::Ok();
    }
    if (verb == "mouse") return RunMouse(a);
    if (verb == "pointer") {
        if (a.size() != 3 || !ParseFloatWord(a[1], &f) || !ParseFloatWord(a[2], &g))
            return CommandResult::Error("usage: pointer X Y");
        if (std::string outside = OutsideWindowError(f, g, windowW_, windowH_); !outside.empty())
            return CommandResult::Error("pointer " + outside);
        // The relative part is measured from the last known position: going from 100 50 to 130 40
        // sends 30 and -10.
        PushMotion(f, g, f - pointerX_, g - pointerY_);
        return CommandResult::Ok();
    }
    if (verb == "wheel") {
        if (a.size() != 2 || !ParseIntWord(a[1], &n)) return CommandResult::Error("usage: wheel N");
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = n;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
        return CommandResult::Ok();
    }
    if (verb == "screenshot") {
        if (a.size() != 2) return CommandResult::Error("usage: screenshot PATH");
        // Queuing sets no wait, so commands after this line still run in the same frame, before
        // the picture is taken.
        pendingShots_.push_back(a[1]);
        return CommandResult::Ok();
    }
    if (verb == "quit") {
        Finish(0, "");
        return CommandResult::Ok();
    }
    if (verb == "expect") return RunExpect(a);
    if (verb == "within") {
        if (a.size() < 4 || !ParseFloatWord(a[1], &f) || f < 0 || a[2] != "expect")
            return CommandResult::Error("usage: within SECONDS expect SUBJECT ...");
        // Drops "within" and its seconds, so RunExpect finds "expect" as word 0, just as on a
        // plain expect line.
        return RunExpect(Args(a.begin() + 2, a.end()));
    }
    auto it = commands_.find(verb);
    if (it == commands_.end()) return CommandResult::Error("unknown command: " + ClippedText(cmd.text, kMaxQuotedBytes));
    return it->second(Args(a.begin() + 1, a.end()));
}

// Called only after a Failed result, which a `within` line can give only once Run has checked its
// words. The deadline is set by the first failure: "within 2" failing at 10.0 s is asked again
// until 12.0 s, and a failure at or after that is final. "within 0" gets a single try.
bool ScriptRunner::StillWithin(const ScriptCommand& cmd) {
    float seconds = 0;
    if (cmd.words[0] != "within" || !ParseFloatWord(cmd.words[1], &seconds)) return false;
    const double now = Engine::Get().time().unscaledTime;
    if (withinUntil_ < 0.0) withinUntil_ = now + seconds;
    return now < withinUntil_;
}

CommandResult ScriptRunner::RunKey(const Args& a) {
    if (a.size() < 3) return CommandResult::Error("usage: key NAME down|up|tap");
    // The last word is the action and the rest is the name: "key Left Shift tap" looks up "Left
    // Shift".
    std::string name = Join(Args(a.begin(), a.end() - 1), 1);  // key names may hold spaces
    const std::string& action = a.back();
    SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) return CommandResult::Error("unknown key name: " + name);
    if (action == "down" || action == "tap") PushKeyEvent(sc, true);
    if (action == "up") PushKeyEvent(sc, false);
    // The release waits for the next frame, so the key is held across one frame.
    if (action == "tap") {
        waitFrames_ = 1;
        afterWait_.push_back([sc] { PushKeyEvent(sc, false); });
    }
    if (action != "down" && action != "up" && action != "tap")
        return CommandResult::Error("key action must be down, up or tap: " + action);
    return CommandResult::Ok();
}

CommandResult ScriptRunner::RunMouse(const Args& a) {
    float dx = 0, dy = 0;
    if (a.size() == 4 && a[1] == "move") {
        if (!ParseFloatWord(a[2], &dx) || !ParseFloatWord(a[3], &dy)) return CommandResult::Error("usage: mouse move DX DY");
        if (std::abs(dx) > kMaxMouseMove || std::abs(dy) > kMaxMouseMove)
            return CommandResult::Error("mouse move is limited to " + Num(kMaxMouseMove) + " pixels each way");
        // Only the relative part carries the move; the stored pointer position stays where it was.
        PushMotion(pointerX_, pointerY_, dx, dy);
        return CommandResult::Ok();
    }
    int b = 0;
    if (a.size() != 3 || !ParseIntWord(a[1], &b) || b < 0 || b > 2)
        return CommandResult::Error("usage: mouse 0|1|2 down|up|tap, or mouse move DX DY");
    const std::string& action = a[2];
    if (action == "down" || action == "tap") PushMouseButton(b, true);
    else if (action == "up") PushMouseButton(b, false);
    else return CommandResult::Error("mouse action must be down, up or tap: " + action);
    if (action == "tap") {
        waitFrames_ = 1;
        afterWait_.push_back([this, b] { PushMouseButton(b, false); });
    }
    return CommandResult::Ok();
}

void ScriptRunner::ClickAt(float x, float y) {
    // The motion goes first because PushMouseButton takes its coordinates from the stored pointer
    // position.
    PushMotion(x, y, x - pointerX_, y - pointerY_);
    PushMouseButton(0, true);
    waitFrames_ = 1;
    afterWait_.push_back([this] { PushMouseButton(0, false); });
}

void ScriptRunner::NextFrame(std::function<void()> then) {
    // A longer frame wait already set is kept, and `then` runs when that one is over.
    waitFrames_ = std::max(waitFrames_, 1LL);
    afterWait_.push_back(std::move(then));
}

// A value that does not match gives Failed, which `within` may ask again; a malformed line or an
// unknown subject gives Error, which ends the run.
CommandResult ScriptRunner::RunExpect(const Args& a) {
    if (a.size() < 2) return CommandResult::Error("usage: expect SUBJECT ...");
    const std::string& subject = a[1];
    Args rest(a.begin() + 2, a.end());
    if (subject == "log") {
        std::string text = Join(a, 2);
        if (Log::Contains(text)) return CommandResult::Ok();
        return CommandResult::Failed("expected a log line containing \"" + text + "\", got none");
    }
    if (subject == "scene") {
        if (rest.size() != 1) return CommandResult::Error("usage: expect scene NAME");
        const std::string& now = Engine::Get().sceneName();
        if (now == rest[0]) return CommandResult::Ok();
        return CommandResult::Failed("expected scene " + rest[0] + ", got " + (now.empty() ? "none" : now));
    }
    if (subject == "timescale") {
        float v = 0;
        if (rest.size() != 1 || !ParseFloatWord(rest[0], &v)) return CommandResult::Error("usage: expect timescale V");
        float now = Engine::Get().time().timeScale;
        // Allows a difference of just under 0.0001 either way, so 0.50005 passes for 0.5 and 0.501
        // does not.
        if (now > v - 1e-4f && now < v + 1e-4f) return CommandResult::Ok();
        return CommandResult::Failed("expected timescale " + rest[0] + ", got " + Num(now));
    }
    auto it = expects_.find(subject);
    if (it == expects_.end()) return CommandResult::Error("expect " + subject + ": no such subject in this game yet");
    return it->second(rest);
}

void ScriptRunner::PushMouseButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Uint8(SdlButton(button));
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(pointerX_);
    e.button.y = int(pointerY_);
    SDL_PushEvent(&e);
}

void ScriptRunner::PushMotion(float x, float y, float dx, float dy) {
    pointerX_ = x;
    pointerY_ = y;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The event carries whole pixels, cut toward zero: x = 12.7 is sent as 12, while pointerX_
    // keeps the fraction for the next relative step.
    e.motion.x = int(x);
    e.motion.y = int(y);
    e.motion.xrel = int(dx);
    e.motion.yrel = int(dy);
    SDL_PushEvent(&e);
}

} // namespace pf
