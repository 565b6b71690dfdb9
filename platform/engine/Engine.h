#pragma once
// The engine core: owns every scene object, runs the frame in passes, loads scenes by
// name from builders registered in code, and keeps the clock. One engine is current
// per process at a time (the game's, or a test's).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace pf {

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();          // the current engine; aborts with a message if none
    static bool Exists();          // whether there is one (made and not yet destroyed)

    // --- objects -------------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A template lives outside the scene: no hooks run on it and searches skip it.
    GameObject* CreateTemplate(std::string name);
    GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // --- searches (active, non-template objects, in creation order) -----------
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (!Searchable(*o)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!Searchable(*o)) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Also finds inactive objects; used by tools and scripts.
    GameObject* FindIncludingInactive(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }

    // --- scenes ----------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Switches at the end of the current frame (or at once outside a frame).
    bool LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    bool isBuildingScene() const { return building_; }

    // --- frame ------------------------------------------------------------------
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // One whole frame with `unscaledDt` seconds of frame clock.
    void Step(float unscaledDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void Quit() { quit_ = true; }
    // Destroys every object now, persistent ones too, while the platform systems
    // their components talk to still exist. The app calls it before tearing down.
    void DestroyAll();
    bool quitRequested() const { return quit_; }

    // --- routines -----------------------------------------------------------------
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t routineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;

    struct RoutineEntry {
        unsigned long long id;
        Component* owner;
        Ref<Component> ownerRef;
        Routine::Handle handle;
    };

    static bool Searchable(const GameObject& o) { return !o.template_ && o.activeInHierarchy(); }
    void ComponentAttached(Component* c);
    void ActivationChanged(GameObject* root);
    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void AwakeAll(size_t firstObject);
    GameObject* CopyTree(const GameObject& source, GameObject* parent);

    template <class Fn>
    void RunPass(Fn&& fn);
    void RunStarts();
    void RunRoutines();
    bool RoutineReady(const Routine::promise_type& p) const;
    // The component, its object or an object above it is marked for destruction.
    static bool BeingDestroyed(const Component& c);
    void Resume(RoutineEntry& e);
    void DropFinishedRoutines(bool includeDone);
    bool CanFlushNow() const;
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void SwitchScene();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;  // awoken components, in wake order
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<RoutineEntry> routines_;
    std::vector<EngineSystem*> systems_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string nextScene_;
    unsigned long long nextRoutineId_ = 1;
    TimeState time_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool building_ = false;
    bool quit_ = false;
    int resumeDepth_ = 0;
    int hookDepth_ = 0;
    bool flushing_ = false;
    bool sceneReadyPending_ = false;
    std::chrono::steady_clock::time_point sceneStarted_;
};

// Shorthands for game code.
inline GameObject* Instantiate(const GameObject& t, const glm::vec3& p, const glm::quat& r) {
    return Engine::Get().Instantiate(t, p, r);
}
inline void Destroy(GameObject* o) { Engine::Get().Destroy(o); }
template <class T>
T* FindObjectOfType() {
    return Engine::Get().FindObjectOfType<T>();
}

} // namespace pf
