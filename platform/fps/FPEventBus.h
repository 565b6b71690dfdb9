#pragma once
// The player's event bus: the hub through which input drives the player's
// controller, camera and weapons. It sits on the player object; components on the
// player register with it (FPEventHandler) and add their rules, callbacks and value
// providers, and take them away again when they unregister.
//
// Values are provided by name: a component offers "OnValue_Pause" and the bus hands
// it the value "Pause".
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/fps/FPEvents.h"

namespace pf {

class FPEventBus;

// A component that takes part in the bus.
class FPEventHandler {
public:
    virtual ~FPEventHandler() = default;
    // Adds this component's bindings, each filed under `owner` (the bus's key for
    // this handler, which it drops them by on Unregister).
    virtual void BindEvents(FPEventBus& bus, const void* owner) = 0;
};

class FPEventBus : public ComponentT<FPEventBus> {
public:
    // Nothing in the game ends a reload; left running it would refuse the next one.
    static constexpr float kReloadSeconds = 1.0f;

    FPEventBus() { Reload.SetAutoDuration(kReloadSeconds); }
    // A copied player starts with an empty bus; its components register anew.
    FPEventBus(const FPEventBus& o) : ComponentT<FPEventBus>(o) { Reload.SetAutoDuration(kReloadSeconds); }

    // Activities.
    FPActivity Attack{"Attack"};
    FPActivity Run{"Run"};
    FPActivity Jump{"Jump"};
    FPActivity Crouch{"Crouch"};
    FPActivity Zoom{"Zoom"};
    FPActivity Reload{"Reload"};
    FPActivity Interact{"Interact"};
    FPActivity SetWeapon{"SetWeapon"};  // argument: the weapon id, 0 for none
    // Attempts.
    FPAttempt SetPrevWeapon{"SetPrevWeapon"};
    FPAttempt SetNextWeapon{"SetNextWeapon"};
    // Values.
    FPValue<bool> Pause{"Pause", false};
    FPValue<glm::vec2> InputMoveVector{"InputMoveVector", glm::vec2(0.0f)};
    FPValue<bool> AllowGameplayInput{"AllowGameplayInput", true};

    void Register(FPEventHandler* handler);
    void Unregister(FPEventHandler* handler);
    bool IsRegistered(const FPEventHandler* handler) const;

    // Gives the value named by `providerName` minus its "OnValue_" prefix to this
    // provider. False (and nothing bound) when the bus has no such value of type T.
    template <class T>
    bool Provide(std::string_view providerName, const void* owner, typename FPValue<T>::Getter get,
                 typename FPValue<T>::Setter set) {
        FPValue<T>* v = FindValue<T>(ValueName(providerName));
        if (!v) return false;
        v->Provide(owner, std::move(get), std::move(set));
        return true;
    }
    template <class T>
    FPValue<T>* FindValue(std::string_view name);

    // Ends activities that have outlasted their auto duration.
    void Update() override;
    void OnDestroy() override;

private:
    static std::string_view ValueName(std::string_view providerName);
    void RemoveOwner(const void* owner);
    FPActivity* activities_[8] = {&Attack, &Run, &Jump, &Crouch, &Zoom, &Reload, &Interact, &SetWeapon};
    std::vector<FPEventHandler*> handlers_;
};

template <>
inline FPValue<bool>* FPEventBus::FindValue<bool>(std::string_view name) {
    if (name == Pause.name()) return &Pause;
    if (name == AllowGameplayInput.name()) return &AllowGameplayInput;
    return nullptr;
}
template <>
inline FPValue<glm::vec2>* FPEventBus::FindValue<glm::vec2>(std::string_view name) {
    return name == InputMoveVector.name() ? &InputMoveVector : nullptr;
}

} // namespace pf
