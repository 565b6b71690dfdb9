/*
 * Keeps callbacks in one list and runs each when its game time comes. Scheduling stamps a callback
 * with a due time and an earliest frame, after dropping what was pending under the same handle,
 * and makes sure a driver object exists. The driver's per-frame pass then takes due events out of
 * the list and runs them. A handle holds just a number, so cancelling or asking through it
 * searches the list.
 */
#include "platform/fps/FPTimer.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pf {

namespace {
// Starts at 1 because an event without a handle stores 0, so no handle's cancel can hit a
// fire-and-forget callback.
uint64_t g_nextHandle = 1;
Ref<FPTimerDriver> g_driver;
} // namespace

FPTimer::Handle::Handle() : id_(g_nextHandle++) {}
FPTimer::Handle::Handle(const Handle&) : id_(g_nextHandle++) {}
FPTimer::Handle::~Handle() { FPTimer::Cancel(id_); }
bool FPTimer::Handle::Active() const { return FPTimer::Pending(id_); }
void FPTimer::Handle::Cancel() { FPTimer::Cancel(id_); }

std::vector<FPTimer::Event>& FPTimer::Events() {
    // Built on first use so handles in static objects can never outlive the list.
    static std::vector<Event>* events = new std::vector<Event>();
    return *events;
}

void FPTimer::EnsureDriver() {
    if (g_driver) return;
    Engine& engine = Engine::Get();
    g_driver = engine.FindObjectOfType<FPTimerDriver>();
    if (!g_driver) g_driver = engine.CreateObject("FPTimer")->AddComponent<FPTimerDriver>();
}

void FPTimer::In(float delay, Callback callback, Handle* handle, const Lifetime* owner) {
    if (!callback) return;
    if (!Engine::Exists()) {
        Log::Error("FPTimer: no engine runs, the callback is dropped");
        return;
    }
    if (handle) Cancel(handle->id());
    EnsureDriver();
    Event e;
    e.due = Time::time() + double(delay > 0.0f ? delay : 0.0f);
    // Even a zero delay waits a frame: scheduled in frame 10, it runs in frame 11 at the earliest.
    // A callback that reschedules itself therefore cannot keep the loop in Update going forever.
    e.notBeforeFrame = Time::frameCount() + 1;
    e.handle = handle ? handle->id() : 0;
    if (owner) {
        e.hasOwner = true;
        e.owner = owner->lifeToken();
    }
    e.callback = std::move(callback);
    Events().push_back(std::move(e));
}

void FPTimer::Cancel(uint64_t handle) {
    std::vector<Event>& events = Events();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].handle == handle) {
            events.erase(events.begin() + long(i));
            return;  // at most one is pending under a handle
        }
    }
}

bool FPTimer::Pending(uint64_t handle) {
    for (const Event& e : Events()) {
        if (e.handle == handle) return true;
    }
    return false;
}

void FPTimer::CancelAll() { Events().clear(); }

size_t FPTimer::PendingCount() { return Events().size(); }

void FPTimer::Update() {
    const double now = Time::time();
    const long long frame = Time::frameCount();
    std::vector<Event>& events = Events();
    // Index loop: a callback may schedule more (appended, and not due this frame)
    // or cancel others.
    for (size_t i = 0; i < events.size();) {
        Event& e = events[i];
        if (e.due > now || frame < e.notBeforeFrame) {
            ++i;
            continue;
        }
        Callback callback = std::move(e.callback);
        bool ownerGone = false;
        if (e.hasOwner) {
            auto life = e.owner.lock();
            ownerGone = !life || !life->alive;
        }
        // Removed before the call, because the callback may change the list itself. The index
        // stays put, since the next event has moved into this place.
        events.erase(events.begin() + long(i));
        if (!ownerGone) callback();
    }
}

} // namespace pf
