#pragma once
// How far the world is shown, a player setting for weak machines: the distance
// chunks load within, kept in the settings store ("view.distance", world units).
// Chunks unload a fixed margin further out and the fog ends just inside that,
// so the edge of what is loaded never shows.
namespace pf {
class KeyValueStore;
struct Lighting;
} // namespace pf
class G_ModifyTerrain;

struct ViewSettings {
    static constexpr const char* kDistanceKey = "view.distance";
    static constexpr float kMinDistance = 16.0f;
    static constexpr float kDefaultDistance = 32.0f;
    // The 128 x 128 world from one corner to the far one, with room to spare.
    static constexpr float kMaxDistance = 192.0f;
    static constexpr float kUnloadMargin = 16.0f;

    float distance = kDefaultDistance;

    float unloadDistance() const { return distance + kUnloadMargin; }
    // Today's look at the default: fog from 24 to 46 units.
    float fogStart() const { return distance * 0.75f; }
    float fogEnd() const { return unloadDistance() - 2.0f; }

    // The stored distance within kMinDistance..kMaxDistance; the default when
    // nothing (or no number) is stored.
    static ViewSettings Load(pf::KeyValueStore& store);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(G_ModifyTerrain& terrain) const;
    void ApplyTo(pf::Lighting& lighting) const;
    // To the running scene's streaming and the renderer, where there are.
    void ApplyToLive() const;
};
