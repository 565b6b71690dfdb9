#pragma once
// The framework's game-time timer. A callback runs once its delay of game time has
// passed (a time scale of 0 holds it), never in the frame it was scheduled in. A
// handle names one pending callback: scheduling under a handle whose callback is
// still pending cancels that one first, so an owner keeps at most one per handle.
// Without a handle a callback is fire-and-forget.
//
// Callbacks run in the per-frame pass of a small driver object that the timer puts
// into the scene on first use; the pending list belongs to the scene and is dropped
// with it. Give an owner when the callback touches an object: once the owner is gone
// the callback is dropped instead of run.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class FPTimer {
public:
    class Handle {
    public:
        Handle();
        ~Handle();  // a handle that goes away takes its pending callback with it
        // A copied component gets a fresh handle: the original's callback stays its own.
        Handle(const Handle&);
        Handle& operator=(const Handle&) { return *this; }
        bool Active() const;  // a callback is pending under this handle
        void Cancel();
        uint64_t id() const { return id_; }

    private:
        uint64_t id_;
    };

    using Callback = std::function<void()>;

    static void In(float delay, Callback callback, Handle* handle = nullptr, const Lifetime* owner = nullptr);
    static void CancelAll();
    static size_t PendingCount();
    // Runs what is due; the driver calls it once per frame.
    static void Update();

private:
    struct Event {
        double due = 0.0;
        long long notBeforeFrame = 0;
        uint64_t handle = 0;  // 0: none
        bool hasOwner = false;
        std::weak_ptr<LifeToken> owner;
        Callback callback;
    };
    static std::vector<Event>& Events();
    static void Cancel(uint64_t handle);
    static bool Pending(uint64_t handle);
    static void EnsureDriver();
};

// Runs the timer's callbacks in the per-frame pass; made by FPTimer when needed.
class FPTimerDriver : public ComponentT<FPTimerDriver> {
public:
    void Update() override { FPTimer::Update(); }
    void OnDestroy() override { FPTimer::CancelAll(); }
};

} // namespace pf
