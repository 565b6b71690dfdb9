/*
 * Keeps the list of handlers and ties their bindings to their lifetime. Register files a handler's
 * bindings under its own pointer, and Unregister drops them by that same key. Update ends overdue
 * activities, all measured against one reading of the clock.
 */
#include "platform/fps/FPEventBus.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace pf {

namespace {
constexpr std::string_view kValuePrefix = "OnValue_";
} // namespace

std::string_view FPEventBus::ValueName(std::string_view providerName) {
    // A name without the prefix passes unchanged. The result points into the caller's characters
    // and is valid only as long as they are.
    if (providerName.substr(0, kValuePrefix.size()) == kValuePrefix) providerName.remove_prefix(kValuePrefix.size());
    return providerName;
}

void FPEventBus::Register(FPEventHandler* handler) {
    // A second registration would bind the same callbacks twice.
    if (!handler || IsRegistered(handler)) return;
    handlers_.push_back(handler);
    handler->BindEvents(*this, handler);
}

void FPEventBus::Unregister(FPEventHandler* handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end()) return;
    handlers_.erase(it);
    RemoveOwner(handler);
}

bool FPEventBus::IsRegistered(const FPEventHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void FPEventBus::RemoveOwner(const void* owner) {
    // Activities are reached through the array, the rest by name. A new attempt or value must be
    // added here, or its bindings would outlive their handler.
    for (FPActivity* a : activities_) a->RemoveOwner(owner);
    SetPrevWeapon.RemoveOwner(owner);
    SetNextWeapon.RemoveOwner(owner);
    Pause.RemoveOwner(owner);
    InputMoveVector.RemoveOwner(owner);
    AllowGameplayInput.RemoveOwner(owner);
}

void FPEventBus::Update() {
    const double now = Engine::Get().time().time;
    for (FPActivity* a : activities_) a->Tick(now);
}

void FPEventBus::OnDestroy() {
    // Handlers that outlive the bus must not be called back through it.
    for (FPEventHandler* h : handlers_) RemoveOwner(h);
    handlers_.clear();
}

} // namespace pf
