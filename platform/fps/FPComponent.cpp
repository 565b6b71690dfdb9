/*
 * Climbs to the topmost parent and searches down from there for the event bus, so the bus may sit
 * on a different branch than the component.
 */
#include "platform/fps/FPComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/fps/FPAudioSource.h"
#include "platform/fps/FPEventBus.h"

namespace pf {

GameObject* FPComponent::Root() const {
    Transform* t = &transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

void FPComponent::Start() {
    bus_ = Root()->GetComponentInChildren<FPEventBus>(true);
    audio_ = GetComponent<FPAudioSource>();
}

} // namespace pf
