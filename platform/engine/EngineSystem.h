#pragma once
// A platform layer (input, physics, renderer, audio, GUI) that takes part in the
// frame. The engine calls the hooks of every system in the order they were added.
namespace pf {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                 // before any component runs: poll input
    virtual void FixedStep(float dt) {}          // after each FixedUpdate pass: physics
    virtual void AfterLateUpdate() {}            // after the late pass: draw the scene
    virtual void BeginGui() {}                   // before the GUI pass
    virtual void EndGui() {}                     // after the GUI pass: draw the GUI
    virtual void EndFrame() {}                   // after end-of-frame destruction: present
    virtual void SceneUnloading() {}             // before a scene's objects are destroyed
    virtual void SceneLoaded() {}                // after a new scene is built and awake
};

} // namespace pf
