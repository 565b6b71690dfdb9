/*
 * Tracks decals through references in the order they were added and evicts from the front when the
 * limit is passed. Add and SetMaxDecals destroy what they push out, while Remove and Clear only
 * forget entries and leave the objects in the scene.
 */
#include "platform/fps/FPDecalManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace pf {

namespace {
size_t g_maxDecals = 100;
} // namespace

std::vector<Ref<GameObject>>& FPDecalManager::List() {
    static std::vector<Ref<GameObject>> list;
    return list;
}

void FPDecalManager::DropDead() {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return !r; }), list.end());
}

void FPDecalManager::Add(GameObject* decal) {
    if (!decal || Contains(decal)) return;
    // Entries whose objects are gone must not use up places, or live decals would be evicted too
    // early.
    DropDead();
    auto& list = List();
    list.push_back(decal);
    while (list.size() > g_maxDecals) {
        GameObject* oldest = list.front().get();
        // The entry leaves the list before its object is destroyed, so a later Remove for that
        // decal returns false.
        list.erase(list.begin());
        if (oldest) oldest->engine().Destroy(oldest);
    }
}

bool FPDecalManager::Remove(GameObject* decal) {
    auto& list = List();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // A dead entry also yields null, so a null argument has to be kept from matching it.
        if (it->get() == decal && decal) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

bool FPDecalManager::Contains(const GameObject* decal) {
    for (const auto& r : List()) {
        if (decal && r.get() == decal) return true;
    }
    return false;
}

size_t FPDecalManager::Count() {
    DropDead();
    return List().size();
}

void FPDecalManager::Clear() { List().clear(); }

void FPDecalManager::SetMaxDecals(size_t max) {
    // With a limit of at least 1, Add never evicts the decal it has just added.
    g_maxDecals = std::max<size_t>(max, 1);
    auto& list = List();
    while (list.size() > g_maxDecals) {
        GameObject* oldest = list.front().get();
        list.erase(list.begin());
        if (oldest) oldest->engine().Destroy(oldest);
    }
}

size_t FPDecalManager::maxDecals() { return g_maxDecals; }

} // namespace pf
