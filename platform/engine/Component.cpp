/*
 * Passes a component's enabling and routines on to the engine of the object that owns it.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace pf {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isTemplate();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored; the engine reads it through isActiveAndEnabled when it
    // wakes the component.
    if (!owner_ || !awoken_) return;
    if (enabled) {
        owner_->engine().Enable(this);
    } else {
        owner_->engine().Disable(this);
    }
}

RoutineId Component::StartRoutine(Routine routine) { return owner_->engine().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { owner_->engine().StopRoutine(id); }

} // namespace pf
