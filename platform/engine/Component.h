#pragma once
// A component adds behaviour to a scene object. The engine calls its hooks:
//   Awake      once, when the object is first active (after a scene is built, all of them)
//   OnEnable   each time it becomes active and enabled; OnDisable the reverse
//   Start      once, before its first Update
//   FixedUpdate, Update, LateUpdate, OnGUI   every frame, in that order of passes
//   OnDestroy  when it or its object is destroyed (at the end of the frame)
#include <memory>
#include <string_view>

#include "platform/engine/Message.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace pf {

class GameObject;
class Transform;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

    // Named messages: return true when this component took the message.
    virtual bool OnMessage(std::string_view name, const MessageArg& arg) { return false; }

    // A copy of this component for a copied object (templates).
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view typeName() const = 0;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);

    template <class T>
    T* GetComponent() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
    bool destroying_ = false;
};

} // namespace pf
