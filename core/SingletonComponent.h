#pragma once
// Base of the scene services: the one live component of type T is reached through
// T::Ins(). A second T in the scene removes its own object when it is created.
#include <string>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

template <class T>
class SingletonComponent : public pf::ComponentT<T> {
public:
    // The cached component, looked up again once its object is gone. Logs
    // "<Type>is nothing" each time there is none.
    static T* Ins() {
        T* found = TryIns();
        if (!found) pf::Log::Error(pf::TypeName<T>() + "is nothing");
        return found;
    }

    // The same cached lookup, quietly: null when there is none (a scene without the
    // service, such as a test's or a tool's, where that is no fault).
    static T* TryIns() {
        if (!instance_) {
            instance_ = pf::Engine::Exists() ? pf::Engine::Get().FindObjectOfType<T>() : nullptr;
        }
        return instance_.get();
    }

    // True when this is the live instance; otherwise orders this object's destruction
    // (carried out at the end of the frame).
    bool CheckInstance() {
        if (Ins() == static_cast<T*>(this)) return true;
        pf::Engine::Get().Destroy(this->gameObject());
        return false;
    }

    void Awake() override { CheckInstance(); }

private:
    static inline pf::Ref<T> instance_;
};
