/*
 * Owns the scene objects and drives component hooks, routines, scene changes and destruction, with
 * Step as the frame. New components are woken at once, or gathered while building_ is set and
 * woken together by AwakeAll. Destruction has two stages: things are marked and their hooks run,
 * then FlushDestroyed frees them. CanFlushNow uses inFrame_, building_, hookDepth_ and flushing_
 * to put the freeing off while lists are walked or hooks run, and resumeDepth_ does the same for
 * running routines. A scene asked for during a frame is switched to once the passes are over.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/engine/Log.h"

namespace pf {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
} // namespace

Engine::Engine() { g_current = this; }

Engine::~Engine() {
    // Systems are not told: their owners may already be gone, and they outlive no
    // engine anyway.
    DestroyAll();
    // Coroutine handles do not own their frames, so those left over are destroyed by hand, after
    // the OnDestroy hooks have run.
    for (RoutineEntry& e : routines_) e.handle.destroy();
    routines_.clear();
    // A newer engine may have taken the global pointer, which must then stay.
    if (g_current == this) g_current = nullptr;
}

void Engine::DestroyAll() {
    // From the roots, so every component sees OnDisable/OnDestroy once.
    for (auto& o : objects_) {
        // Only roots are queued, since DestroyNow walks the whole tree below each.
        if (!o->transform().parent() && o->isAlive() && !o->destroying_) {
            o->destroying_ = true;
            pendingObjects_.push_back(o.get());
        }
    }
    bool wasInFrame = inFrame_;
    inFrame_ = false;
    FlushDestroyed();
    inFrame_ = wasInFrame;
}

Engine& Engine::Get() {
    if (!g_current) {
        std::fprintf(stderr, "fatal: engine used before it was created\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

// --- objects -----------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    // Each object has its own allocation, so the pointer handed out stays valid when the list
    // grows.
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->transform().SetParent(&parent->transform(), false);
    }
    return o;
}

GameObject* Engine::CreateTemplate(std::string name) {
    GameObject* o = CreateObject(std::move(name));
    // The mark is set before the caller can attach anything, so ComponentAttached leaves a
    // template's components asleep.
    o->template_ = true;
    return o;
}

GameObject* Engine::CopyTree(const GameObject& source, GameObject* parent) {
    GameObject* copy = CreateObject(source.name, parent);
    // The mark comes from the new parent and not from the source, which is how a copy of a
    // template becomes a live object.
    copy->template_ = parent ? parent->template_ : false;
    copy->tag = source.tag;
    copy->layer = source.layer;
    // Written directly, without ActivationChanged: the copy has no components yet to be told.
    copy->activeSelf_ = source.activeSelf_;
    copy->transform().localPosition = source.transform().localPosition;
    copy->transform().localRotation = source.transform().localRotation;
    copy->transform().localScale = source.transform().localScale;
    for (const auto& c : source.components_) {
        if (c->destroying_) continue;
        copy->Attach(c->Clone());
    }
    for (const Transform* child : source.transform().children()) CopyTree(*child->gameObject(), copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    // Wake the copy only once it is whole, so Awake can find its children.
    bool wasBuilding = building_;
    building_ = true;
    GameObject* copy = CopyTree(source, parent);
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    building_ = wasBuilding;
    // Inside a scene build or another Instantiate, building_ is still set and the outer AwakeAll
    // wakes this copy as well.
    if (!building_) AwakeAll(0);
    if (CanFlushNow()) FlushDestroyed();
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, GameObject* parent) {
    glm::vec3 p = source.transform().position();
    glm::quat r = source.transform().rotation();
    return Instantiate(source, p, r, parent);
}

// An object's hooks run later, in the flush. The destroying_ mark keeps it from being queued
// twice.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    pendingObjects_.push_back(object);
    if (CanFlushNow()) FlushDestroyed();
}

// Unlike an object, a component gets OnDisable and OnDestroy right here, before the call returns;
// only its memory waits.
void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    Disable(component);
    component->destroying_ = true;
    // OnDestroy is paired with Awake: a component that was never woken gets neither.
    if (component->awoken_) {
        // While the depth is above 0 CanFlushNow says no, so a Destroy called from inside the hook
        // cannot free the component whose code is running.
        ++hookDepth_;
        component->OnDestroy();
        --hookDepth_;
    }
    StopRoutines(component);
    component->markDead();
    // The object keeps the dead component until the end of the frame, so a pass that is
    // walking the list is never disturbed.
    if (CanFlushNow()) FlushDestroyed();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // SwitchScene looks at the persistent mark on roots alone and destroys whole trees, so a mark
    // on a child would have no effect.
    if (object->transform().parent()) {
        Log::Error("DontDestroyOnLoad only works on root objects: " + object->name);
        return;
    }
    object->persistent_ = true;
}

// --- searches ------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->name == name) return o.get();
    }
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->template_ && o->name == name) return o.get();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

// --- component lifecycle --------------------------------------------------------

void Engine::ComponentAttached(Component* c) {
    if (c->owner_->template_) return;
    if (building_) {
        pendingComponents_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) {
        Wake(c);
        Enable(c);
    }
}

void Engine::Wake(Component* c) {
    if (c->awoken_ || c->destroying_) return;
    // Set before the hook, so that an Awake which changes its own object's activation cannot be
    // woken a second time.
    c->awoken_ = true;
    // The passes walk live_, so components update in the order in which they were woken.
    live_.push_back(c);
    ++hookDepth_;
    c->Awake();
    --hookDepth_;
}

void Engine::Enable(Component* c) {
    // enableCalled_ keeps OnEnable and OnDisable strictly alternating, whether the change came
    // from the component's own flag or from an object above it.
    if (c->enableCalled_ || !c->awoken_ || c->destroying_ || !c->isActiveAndEnabled()) return;
    c->enableCalled_ = true;
    ++hookDepth_;
    c->OnEnable();
    --hookDepth_;
}

// Does not ask whether the component is still active: callers change the flag first and then come
// here, so enableCalled_ is the one thing that counts.
void Engine::Disable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    ++hookDepth_;
    c->OnDisable();
    --hookDepth_;
}

void Engine::ActivationChanged(GameObject* root) {
    if (root->template_ || building_) return;
    bool active = root->activeInHierarchy();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // When switching on, a child whose own flag is off is skipped with everything below it.
        // When switching off, the whole tree is walked, and Disable ignores components that were
        // not enabled.
        if (o->activeSelf_ || !active) {
            // Goes by index because a hook may attach further components to this object and move
            // the list.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (active) {
                    Wake(c);
                    Enable(c);
                } else {
                    Disable(c);
                }
            }
            for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
        }
    }
}

// An Instantiate inside an Awake calls this again: the inner call works through the whole queue
// and empties it, Wake and Enable skip what is already done, and the outer loop then finds nothing
// left.
void Engine::AwakeAll(size_t) {
    // Wake in the order components were added; Awake may add more, which join the
    // queue and are woken in turn.
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
        Component* c = pendingComponents_[i];
        // Components of inactive objects leave the queue unwoken; ActivationChanged wakes them
        // later.
        if (c->destroying_ || !c->owner_->activeInHierarchy() || c->owner_->template_) continue;
        Wake(c);
        Enable(c);
    }
    pendingComponents_.clear();
}

// --- scenes ------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named " + name);
        return false;
    }
    nextScene_ = name;
    // During a frame only the name is kept, so a second request in the same frame replaces the
    // first.
    if (!inFrame_) SwitchScene();
    return true;
}

void Engine::SwitchScene() {
    auto started = std::chrono::steady_clock::now();
    std::string name = std::move(nextScene_);
    // A moved-from string has no promised content, and Step takes a name that is not empty as a
    // request.
    nextScene_.clear();
    // Systems are told while the old scene's objects still exist.
    for (EngineSystem* s : systems_) s->SceneUnloading();
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        if (!o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    }
    for (GameObject* r : roots) {
        // A root already marked is in the queue from its own Destroy call.
        if (!r->destroying_) {
            r->destroying_ = true;
            pendingObjects_.push_back(r);
        }
    }
    // The old scene is gone before the builder runs, so of the earlier scene's objects a search in
    // the builder can find only persistent ones.
    FlushDestroyed();
    sceneName_ = name;
    building_ = true;
    scenes_.at(name)(*this);
    building_ = false;
    AwakeAll(0);
    FlushDestroyed();  // duplicates removed by their own Awake
    for (EngineSystem* s : systems_) s->SceneLoaded();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char took[32];
    std::snprintf(took, sizeof took, " (%.1f ms)", ms);
    Log::Info("scene loaded: " + name + took);
    sceneStarted_ = started;
    sceneReadyPending_ = true;
}

// --- frame ---------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <class Fn>
void Engine::RunPass(Fn&& fn) {
    // Index loop: components woken during the pass are appended and wait for their
    // Start next frame; destroyed ones stay in the list until the end of the frame.
    size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        // This also passes over a component that was enabled after RunStarts and so has not had
        // its Start.
        if (c->destroying_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        fn(c);
    }
}

void Engine::RunStarts() {
    // The size is read again on each turn, unlike in RunPass, so a component woken by another's
    // Start gets its own Start in the same frame.
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::Step(float unscaledDt) {
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDt;
    ++time_.frameCount;

    for (EngineSystem* s : systems_) s->BeginFrame();
    RunStarts();

    // Fixed steps put their own length into deltaTime, so the frame's value is kept here and
    // restored after the loop.
    float frameDelta = time_.deltaTime;
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    // What is left over carries into the next frame: with 0.05 s gathered and a step of 0.02 s,
    // two steps run and 0.01 s stays. A step length of 0 runs no fixed steps.
    while (fixedAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
        // With a step of 0.02 s, a frame of 0.5 s runs 8 steps, worth 0.16 s, and forgets the
        // rest.
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // drop the backlog rather than spiral
            break;
        }
        time_.deltaTime = time_.fixedDeltaTime;
        RunPass([](Component* c) { c->FixedUpdate(); });
        for (EngineSystem* s : systems_) s->FixedStep(time_.fixedDeltaTime);
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    time_.deltaTime = frameDelta;

    RunPass([](Component* c) { c->Update(); });
    // Routines see the results of this frame's Update, and LateUpdate sees theirs.
    RunRoutines();
    RunPass([](Component* c) { c->LateUpdate(); });
    for (EngineSystem* s : systems_) s->AfterLateUpdate();
    for (EngineSystem* s : systems_) s->BeginGui();
    RunPass([](Component* c) { c->OnGUI(); });
    for (EngineSystem* s : systems_) s->EndGui();

    FlushDestroyed();
    inFrame_ = false;
    if (sceneReadyPending_) {
        // Building plus the first frame, where the scene's Start work (the world's
        // creation, say) happens: what a player waits for.
        sceneReadyPending_ = false;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sceneStarted_).count();
        char took[32];
        std::snprintf(took, sizeof took, " %.1f ms", ms);
        Log::Info("scene ready: " + sceneName_ + took);
    }
    // Comes after inFrame_ is cleared, so the switch happens between passes. The systems' EndFrame
    // then runs with the new scene already built.
    if (!nextScene_.empty()) SwitchScene();
    for (EngineSystem* s : systems_) s->EndFrame();
}

// --- routines ------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    // From here the engine owns the coroutine frame and must destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineEntry entry{nextRoutineId_++, owner, Ref<Component>(owner), h};
    routines_.push_back(entry);
    // Run at once up to its first wait, as a caller expects.
    RoutineEntry copy = entry;
    // Goes through a copy because the routine may start others, which can move the entries of
    // routines_.
    Resume(copy);
    return {entry.id};
}

void Engine::Resume(RoutineEntry& e) {
    // Cleared first, so that the wait found afterwards is the one the routine set during this run.
    e.handle.promise().wait = WaitKind::None;
    ++resumeDepth_;
    e.handle.resume();
    --resumeDepth_;
}

bool Engine::RoutineReady(const Routine::promise_type& p) const {
    // The frame number is checked before the kind of wait, so even a condition that already holds
    // is not tried before resumeFrame.
    if (time_.frameCount < p.resumeFrame) return false;
    switch (p.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::GameTime: return time_.time >= p.resumeAt;
    case WaitKind::RealTime: return time_.unscaledTime >= p.resumeAt;
    // A wait without a condition counts as met.
    case WaitKind::Until: return !p.until || p.until();
    }
    return true;
}

bool Engine::BeingDestroyed(const Component& c) {
    if (c.destroying_) return true;
    // Destroy marks only the object it was given, and its children are marked later in the flush,
    // so the parents have to be asked too.
    for (const Transform* t = &c.gameObject()->transform(); t; t = t->parent()) {
        if (t->gameObject()->destroying_) return true;
    }
    return false;
}

// Only clears the owner and leaves the coroutine frame alone, so a routine can stop itself while
// it is running.
void Engine::StopRoutine(RoutineId id) {
    for (RoutineEntry& e : routines_) {
        if (e.id == id.value) e.owner = nullptr;  // ended on the next routine pass
    }
}

void Engine::StopRoutines(const Component* owner) {
    for (RoutineEntry& e : routines_) {
        if (e.owner == owner) e.owner = nullptr;
    }
}

void Engine::RunRoutines() {
    // Routines started during this pass have already run to their first wait and are looked at
    // again in the next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry e = routines_[i];  // copy: resuming may start more routines
        if (!e.owner || !e.ownerRef || e.handle.done()) continue;
        // Deactivating an object ends its routines; so does destroying it, even
        // though the object itself stays until the end of the frame.
        if (!e.owner->gameObject()->activeInHierarchy() || BeingDestroyed(*e.owner)) {
            // Written to the list, since `e` is a copy and DropFinishedRoutines reads the list.
            routines_[i].owner = nullptr;
            continue;
        }
        if (RoutineReady(e.handle.promise())) Resume(e);
    }
    DropFinishedRoutines(true);
}

void Engine::DropFinishedRoutines(bool includeDone) {
    auto running = [includeDone](const RoutineEntry& e) {
        return e.owner && e.ownerRef && !(includeDone && e.handle.done());
    };
    // A partition keeps the dropped entries whole at the back, where their handles are still
    // needed for destroy(); remove_if would leave unspecified values there. Being stable, it also
    // keeps the order in which routines were started.
    auto split = std::stable_partition(routines_.begin(), routines_.end(), running);
    for (auto it = split; it != routines_.end(); ++it) it->handle.destroy();
    routines_.erase(split, routines_.end());
}

// --- destruction -----------------------------------------------------------------------

void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
    }
    // Everything in the tree gets OnDisable before the first OnDestroy runs.
    for (GameObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) Disable(c.get());
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component removed earlier by Destroy(component) has already had its OnDestroy.
            bool hadAwoken = c->awoken_ && !c->destroying_;
            c->destroying_ = true;
            if (hadAwoken) c->OnDestroy();
            StopRoutines(c);
            c->markDead();
        }
        o->markDead();
    }
    // A parent that lives on must not keep a pointer to a child about to be freed.
    if (Transform* p = root->transform().parent()) p->DetachChild(&root->transform());
    root->transform().parent_ = nullptr;
}

// Outside these states nothing is walking the object or component lists, so a Destroy takes full
// effect before it returns.
bool Engine::CanFlushNow() const { return !inFrame_ && !building_ && hookDepth_ == 0 && !flushing_; }

void Engine::FlushDestroyed() {
    if (flushing_) return;  // the running flush picks up what was added
    flushing_ = true;
    bool any = false;
    // Hooks may queue further objects, so batches are taken until none is left. Swapping the list
    // out first lets it grow while a batch is worked through.
    while (!pendingObjects_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingObjects_);
        for (GameObject* o : batch) {
            // A child queued on its own may already have gone with its parent's tree.
            if (o->isAlive()) {
                DestroyNow(o);
                any = true;
            }
        }
    }
    // Dead components of living objects (Destroy(component)) are dropped here too.
    bool deadComponents = false;
    for (Component* c : live_) deadComponents = deadComponents || !c->isAlive();
    flushing_ = false;
    if (!any && !deadComponents) return;

    std::vector<std::unique_ptr<GameObject>> keep;
    keep.reserve(objects_.size());
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& o : objects_) (o->isAlive() ? keep : dead).push_back(std::move(o));
    objects_.swap(keep);
    // The live list is pruned while the dead components are still in memory, because isAlive reads
    // them; they are freed only further down.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](Component* c) { return !c->isAlive(); }), live_.end());
    for (auto& o : objects_) {
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return !c->isAlive(); }), cs.end());
    }
    // Children are freed with their tree; no object's destructor touches another.
    dead.clear();
    if (resumeDepth_ > 0) return;  // never free a routine frame that is running
    // Drops the routines whose owner has died; those that merely finished wait for the next
    // routine pass.
    DropFinishedRoutines(false);
}

} // namespace pf
