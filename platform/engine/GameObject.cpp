/*
 * Handles what ties an object to its tree: whether it is active depends on its parents, and
 * broadcast messages travel down to its children. Attaching, switching and reparenting change the
 * object's own fields first and only then tell the engine, so the engine sees the new state.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pf {

GameObject::GameObject(Engine* engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(this) {}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so all components are marked while each of them still
    // exists.
    for (auto& c : components_) c->markDead();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->ActivationChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Component::GetComponent returns null without an owner, so this comes before the engine hears
    // of the component.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    engine_->ComponentAttached(raw);
}

void GameObject::HierarchyChanged() {
    // An object moved to the top level keeps both flags as they were.
    if (Transform* p = transform_.parent()) {
        template_ = p->gameObject()->template_;
        persistent_ = false;
    }
    engine_->ActivationChanged(this);
}

bool GameObject::DeliverMessage(std::string_view message, const MessageArg& arg) {
    if (!activeInHierarchy()) return false;
    bool taken = false;
    // By index, with the size read again each round, because a receiver may add components and
    // move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_ || !c->awoken_) continue;
        // OnMessage stands left of the || so that later components still hear a message already
        // taken.
        taken = c->OnMessage(message, arg) || taken;
    }
    return taken;
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg, bool required) {
    bool taken = DeliverMessage(message, arg);
    if (!taken && required) {
        Log::Error("message " + std::string(message) + " has no receiver on " + name);
    }
    return taken;
}

bool GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg, bool required) {
    bool taken = DeliverMessage(message, arg);
    // Copy: a receiver may reparent or create children while we walk.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        // Passes false for required, so a missing receiver is logged once, by the object the
        // broadcast began on.
        taken = child->gameObject()->BroadcastMessage(message, arg, false) || taken;
    }
    if (!taken && required) {
        Log::Error("message " + std::string(message) + " has no receiver on or below " + name);
    }
    return taken;
}

} // namespace pf
