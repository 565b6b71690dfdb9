#pragma once
// Base of the process-wide services: T::Instance() makes the one T on first use and
// keeps it for the rest of the run, across scene changes.
#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& Instance() {
        T* existing = instance_.load(std::memory_order_seq_cst);
        if (existing) return *existing;
        std::lock_guard<std::mutex> lock(syncobj_);
        existing = instance_.load(std::memory_order_seq_cst);
        if (!existing) {
            // A throwing constructor leaves no instance: the next call tries again.
            existing = new T();
            instance_.store(existing, std::memory_order_seq_cst);
        }
        return *existing;
    }

protected:
    Singleton() = default;

private:
    static inline std::mutex syncobj_;
    static inline std::atomic<T*> instance_{nullptr};
};
