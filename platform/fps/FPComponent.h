#pragma once
// Base of the components that live on the player's objects (weapons above all). It
// finds the player's event bus on the root of its hierarchy or below, and the audio
// source of its own object, when it starts. Derived classes override Start and
// Update and call these first.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace pf {

class FPAudioSource;
class FPEventBus;

class FPComponent : public Component {
public:
    FPComponent() = default;
    // A copy finds its own bus and source when it starts.
    FPComponent(const FPComponent& o) : Component(o) {}

    void Start() override;
    void Update() override {}

    FPEventBus* EventBus() const { return bus_.get(); }
    FPAudioSource* Audio() const { return audio_.get(); }
    // The topmost object of this one's hierarchy: the player.
    GameObject* Root() const;

private:
    Ref<FPEventBus> bus_;
    Ref<FPAudioSource> audio_;
};

} // namespace pf
