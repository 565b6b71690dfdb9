#pragma once
// Keeps the bullet decals placed in the world in one shared list, oldest first.
// When a new decal would take the list past `maxDecals`, the oldest one is taken
// out and removed from the scene, so marks never pile up without bound. A decal
// that removes itself takes itself out first and learns whether it was still there.
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace pf {

class GameObject;

class FPDecalManager {
public:
    static void Add(GameObject* decal);
    // True when the decal was in the list (it is taken out); false otherwise.
    static bool Remove(GameObject* decal);
    static bool Contains(const GameObject* decal);
    // Decals in the list whose objects still exist.
    static size_t Count();
    static void Clear();

    static void SetMaxDecals(size_t max);
    static size_t maxDecals();

private:
    static std::vector<Ref<GameObject>>& List();
    static void DropDead();
};

} // namespace pf
