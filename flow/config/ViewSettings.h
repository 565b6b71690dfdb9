#pragma once
// Two player settings for weak machines, kept in the settings store. How far the
// world is shown: the distance chunks load within ("view.distance", world units);
// chunks unload a fixed margin further out and the fog ends just inside that, so
// the edge of what is loaded never shows. And the 3D view's resolution as a share
// of the screen's ("view.renderScale", 0.5..1; the interface stays sharp).
namespace pf {
class KeyValueStore;
struct Lighting;
class RenderSystem;
} // namespace pf
class G_ModifyTerrain;

struct ViewSettings {
    static constexpr const char* kDistanceKey = "view.distance";
    static constexpr float kMinDistance = 16.0f;
    static constexpr float kDefaultDistance = 32.0f;
    // The 128 x 128 world from one corner to the far one, with room to spare.
    static constexpr float kMaxDistance = 192.0f;
    static constexpr float kUnloadMargin = 16.0f;
    static constexpr const char* kScaleKey = "view.renderScale";
    static constexpr float kMinScale = 0.5f;

    float distance = kDefaultDistance;
    float renderScale = 1.0f;

    float unloadDistance() const { return distance + kUnloadMargin; }
    // Today's look at the default: fog from 24 to 46 units.
    float fogStart() const { return distance * 0.75f; }
    float fogEnd() const { return unloadDistance() - 2.0f; }

    // The stored values within their ranges; the defaults when nothing (or no
    // number) is stored. A distance set for the run comes in place of the stored one.
    static ViewSettings Load(pf::KeyValueStore& store);
    // A distance from the command line, for this run only (0: none): Load answers it,
    // and nothing writes it to the store unless the player saves the settings.
    static void SetRunDistance(float distance);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(G_ModifyTerrain& terrain) const;
    void ApplyTo(pf::Lighting& lighting) const;
    void ApplyTo(pf::RenderSystem& render) const;
    // To the running scene's streaming and the renderer, where there are.
    void ApplyToLive() const;
};
