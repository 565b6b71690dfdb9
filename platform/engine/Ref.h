#pragma once
// A weak reference to an engine object. Objects are freed at the end of the frame in
// which they are destroyed; a Ref to such an object reads as empty from the moment
// Destroy() is carried out, so cached service pointers never dangle.
#include <memory>

namespace pf {

struct LifeToken {
    bool alive = true;
};

// Base for anything a Ref can point to.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : life_(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    bool isAlive() const { return life_->alive; }
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->lifeToken();
    }

    T* get() const {
        if (!ptr_) return nullptr;
        auto life = life_.lock();
        return (life && life->alive) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

} // namespace pf
