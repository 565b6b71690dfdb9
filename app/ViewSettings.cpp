/*
 * Carries one distance from the settings store to the terrain streaming and the fog. Load() bounds
 * it, and the ApplyTo() overloads derive the unload and fog distances from it, so these move
 * together.
 */
#include "app/ViewSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "world/G_ModifyTerrain.h"

ViewSettings ViewSettings::Load(pf::KeyValueStore& store) {
    const float stored = store.GetFloat(kDistanceKey, kDefaultDistance);
    // Clamping would let NaN through, since its comparisons are all false.
    if (!std::isfinite(stored)) return {};
    return {std::clamp(stored, kMinDistance, kMaxDistance)};
}

void ViewSettings::Save(pf::KeyValueStore& store) const { store.SetFloat(kDistanceKey, distance); }

void ViewSettings::ApplyTo(G_ModifyTerrain& terrain) const {
    terrain.loadDistance = distance;
    terrain.unloadDistance = unloadDistance();
}

void ViewSettings::ApplyTo(pf::Lighting& lighting) const {
    lighting.fogStart = fogStart();
    lighting.fogEnd = fogEnd();
}

void ViewSettings::ApplyToLive() const {
    // Either target may be absent; the other is still updated.
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) ApplyTo(render->renderer().lighting());
    if (G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>()) ApplyTo(*terrain);
}
