#pragma once
// An ordered list of value-changed handlers (toggles, sliders). A handler bound with
// an owner is skipped once that owner is destroyed, so a window's handler never runs
// on a dead component.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace pf {

template <class T>
class ValueEvent {
public:
    using Handler = std::function<void(T)>;

    void Add(Handler fn) { entries_.push_back({std::move(fn), {}, false}); }
    void Add(const Lifetime& owner, Handler fn) { entries_.push_back({std::move(fn), owner.lifeToken(), true}); }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    // In the order added; over a copy, so a handler may add or clear handlers.
    void Invoke(T value) const {
        std::vector<Entry> list = entries_;
        for (const Entry& e : list) {
            if (e.guarded && !Alive(e.owner)) continue;
            if (e.fn) e.fn(value);
        }
    }

private:
    struct Entry {
        Handler fn;
        std::weak_ptr<LifeToken> owner;
        bool guarded;
    };
    static bool Alive(const std::weak_ptr<LifeToken>& owner) {
        auto life = owner.lock();
        return life && life->alive;
    }
    std::vector<Entry> entries_;
};

} // namespace pf
