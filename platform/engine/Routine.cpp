/*
 * Turns each wait a routine asks for into a note in its promise: the kind of wait, the earliest
 * frame to resume in, and a clock time or a condition. Each overload returns suspend_always, so
 * control leaves the routine there, and whoever holds the handle has to read those fields before
 * resuming it.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pf {

// Rethrowing gives the current exception a type to catch. Nothing leaves this function, so the
// routine goes on to its final suspend and counts as done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    resumeFrame = Engine::Get().time().frameCount + 1;
    resumeAt = Engine::Get().time().time + double(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    resumeFrame = Engine::Get().time().frameCount + 1;
    resumeAt = Engine::Get().time().unscaledTime + double(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    resumeFrame = Engine::Get().time().frameCount + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    resumeFrame = Engine::Get().time().frameCount + 1;
    until = std::move(w.condition);
    return {};
}

} // namespace pf
