/*
 * Loads the view settings within their bounds and spreads them over the parts that use them. One
 * distance drives both the terrain's streaming range and the fog, so the two must be applied
 * together to stay in step: 32 gives unloading at 48 and fog ending at 46.
 */
#include "flow/config/ViewSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "world/G_ModifyTerrain.h"

namespace {
float Within(float stored, float lo, float hi, float fallback) {
    return std::isfinite(stored) ? std::clamp(stored, lo, hi) : fallback;
}
float& RunDistance() {
    static float distance = 0.0f;
    return distance;
}
} // namespace

void ViewSettings::SetRunDistance(float distance) { RunDistance() = distance; }

ViewSettings ViewSettings::Load(pf::KeyValueStore& store) {
    ViewSettings v;
    // A run distance of 0 or less counts as none and the store is read. One of 500 wins over the
    // store but is still held to 192 below.
    const float wanted = RunDistance() > 0.0f ? RunDistance() : store.GetNumber(kDistanceKey, kDefaultDistance);
    v.distance = Within(wanted, kMinDistance, kMaxDistance, kDefaultDistance);
    v.renderScale = Within(store.GetNumber(kScaleKey, 1.0f), kMinScale, 1.0f, 1.0f);
    return v;
}

void ViewSettings::Save(pf::KeyValueStore& store) const {
    store.SetFloat(kDistanceKey, distance);
    store.SetFloat(kScaleKey, renderScale);
}

void ViewSettings::ApplyTo(pf::RenderSystem& render) const {
    ApplyTo(render.renderer().lighting());
    render.SetRenderScale(renderScale);
}

void ViewSettings::ApplyTo(G_ModifyTerrain& terrain) const {
    terrain.loadDistance = distance;
    terrain.unloadDistance = unloadDistance();
}

void ViewSettings::ApplyTo(pf::Lighting& lighting) const {
    lighting.fogStart = fogStart();
    lighting.fogEnd = fogEnd();
}

void ViewSettings::ApplyToLive() const {
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) ApplyTo(*render);
    // Looked up apart from the renderer, so either part gets its settings when the other is
    // absent.
    if (G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>()) ApplyTo(*terrain);
}
