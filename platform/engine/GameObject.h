#pragma once
// A scene object: a name, a tag, a physics layer, an active flag, a transform in the
// hierarchy and a list of components. Objects are made and destroyed through the
// Engine; a destroyed object is freed at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace pf {

class Engine;

class GameObject : public Lifetime {
public:
    GameObject(Engine* engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isTemplate() const { return template_; }
    bool isDestroying() const { return destroying_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    // `init` runs before Awake, like fields a designer set in the scene.
    template <class T, class Init>
    T* AddComponent(Init&& init) {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        init(*raw);
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls OnMessage on every component of this object. A message nobody takes is
    // fine unless `required`, which logs an error naming the message and the object.
    bool SendMessage(std::string_view message, const MessageArg& arg = {}, bool required = false);
    // The same for this object and every active object below it.
    bool BroadcastMessage(std::string_view message, const MessageArg& arg = {}, bool required = false);

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void HierarchyChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    bool DeliverMessage(std::string_view message, const MessageArg& arg);

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool template_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

} // namespace pf
