#pragma once
// What a click handler is told: the object whose button was clicked, and the named
// values bound with the handler, e.g. the inventory binds every cell's button with
// {"sender", Ref<GameObject>(cell)} and reads it back with args.Object("sender").
#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class GameObject;

struct ClickParam {
    std::string name;
    std::any value;
};
using ClickParams = std::vector<ClickParam>;

struct ClickArgs {
    GameObject* sender = nullptr;       // the clicked button's object
    std::string_view handler;           // the name the handler was bound with
    const ClickParams* params = nullptr;

    const std::any* Find(std::string_view name) const;
    template <class T>
    const T* Get(std::string_view name) const {
        const std::any* a = Find(name);
        return a ? std::any_cast<T>(a) : nullptr;
    }
    // A value bound as Ref<GameObject> or GameObject*; null when missing, of
    // another type, or destroyed since.
    GameObject* Object(std::string_view name) const;
};

} // namespace pf
