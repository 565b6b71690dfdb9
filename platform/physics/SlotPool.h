#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace pf {

// Dense storage addressed by generation-checked handles. Freed slots are
// reused, and each reuse bumps the generation so old handles stop resolving.
template <class T, class Tag>
class SlotPool {
public:
    using Id = Handle<Tag>;

    Id Insert(T value) {
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.value = std::move(value);
        slot.alive = true;
        return Id{index, slot.generation};
    }

    T* Get(Id id) {
        if (id.index >= m_slots.size()) return nullptr;
        Slot& slot = m_slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot.value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }

    // Resolves an index stored inside a Bullet object back to a full handle.
    Id IdAt(uint32_t index) const {
        if (index >= m_slots.size() || !m_slots[index].alive) return Id{};
        return Id{index, m_slots[index].generation};
    }
    T* At(uint32_t index) {
        return index < m_slots.size() && m_slots[index].alive ? &m_slots[index].value : nullptr;
    }

    bool Erase(Id id) {
        if (!Get(id)) return false;
        Slot& slot = m_slots[id.index];
        slot.value = T{};
        slot.alive = false;
        // Generation 0 is reserved for null handles.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        m_free.push_back(id.index);
        return true;
    }

    template <class F>
    void ForEach(F&& f) {
        for (Slot& slot : m_slots)
            if (slot.alive) f(slot.value);
    }

    size_t Size() const { return m_slots.size() - m_free.size(); }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

} // namespace pf
