/*
 * Finds the values bound with a click handler by name, the first match winning when names repeat.
 */
#include "platform/ui/ClickArgs.h"

#include "platform/engine/GameObject.h"

namespace pf {

const std::any* ClickArgs::Find(std::string_view name) const {
    if (!params) return nullptr;
    for (const ClickParam& p : *params) {
        if (p.name == name) return &p.value;
    }
    return nullptr;
}

GameObject* ClickArgs::Object(std::string_view name) const {
    // any_cast matches the exact type only, so each form is tried.
    if (const auto* ref = Get<Ref<GameObject>>(name)) return ref->get();
    if (const auto* raw = Get<GameObject*>(name)) return *raw;
    return nullptr;
}

} // namespace pf
