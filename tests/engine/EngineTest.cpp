/*
 * Exercises the engine's object life cycle, scenes, templates, messages, searches, routines, fixed
 * steps and random numbers. Small components record what the engine does to them, either in their
 * own fields or, for Probe, in a journal reached through a global pointer that the fixture sets
 * for each test. Tests build objects directly or through a scene, advance time with Step, and
 * compare the record with the expected order. Whether a call comes inside or outside a Step
 * matters, above all for destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using namespace pf;

namespace {

// Records every hook it sees into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};
// Null outside an EngineTest, which makes Note do nothing.
Journal* g_journal = nullptr;

// Writes "label:hook" for each hook it receives. The label is passed through the AddComponent
// callback where it matters, so that it is in place for the first hook.
struct Probe : ComponentT<Probe> {
    std::string label = "p";
    int updates = 0;
    void Note(const char* hook) {
        if (g_journal) g_journal->lines.push_back(label + ":" + hook);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { ++updates; Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnGUI() override { Note("gui"); }
    void OnDestroy() override { Note("destroy"); }
};

struct DamageTaker : ComponentT<DamageTaker> {
    float taken = 0;
    // Returning false means the message was not taken, which is how a sender learns that it has no
    // receiver. Another name or an argument that is not a number counts as not taken.
    bool OnMessage(std::string_view name, const MessageArg& arg) override {
        float v;
        if (name != "Damage" || !MessageFloat(arg, &v)) return false;
        taken += v;
        return true;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal;
        Log::SetEcho(false);
        Log::Clear();
    }
    // Cleared before the members are destroyed, so hooks that run while the engine is torn down
    // write nothing.
    void TearDown() override { g_journal = nullptr; }
    Journal journal;
    Engine engine;
};

} // namespace

TEST_F(EngineTest, HooksRunInPassOrderAndStartPrecedesFirstUpdate) {
    engine.RegisterScene("s", [](Engine& e) {
        e.CreateObject("a")->AddComponent<Probe>([](Probe& p) { p.label = "a"; });
    });
    engine.LoadScene("s");
    // Loading a scene runs awake and enable at once, while start waits for the first step.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:awake", "a:enable"}));
    journal.lines.clear();
    engine.Step(0.016f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:start", "a:update", "a:late", "a:gui"}));
}

TEST_F(EngineTest, SceneBuildFieldsAreSetBeforeAwakeAndSceneChangeDestroysAllButPersistent) {
    // Copies its field during Awake, which shows whether the scene's assignment came first.
    struct Reader : ComponentT<Reader> {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Reader* reader = nullptr;
    GameObject* keeper = nullptr;
    engine.RegisterScene("one", [&](Engine& e) {
        reader = e.CreateObject("r")->AddComponent<Reader>();
        // Awake is held back until the scene function has finished. Were it run inside
        // AddComponent, it would see 0 instead of 7.
        reader->value = 7;  // set after AddComponent, as a scene does
        keeper = e.CreateObject("keeper");
        keeper->AddComponent<Probe>([](Probe& p) { p.label = "k"; });
        e.DontDestroyOnLoad(keeper);
        e.CreateObject("gone")->AddComponent<Probe>([](Probe& p) { p.label = "g"; });
    });
    engine.RegisterScene("two", [](Engine& e) { e.CreateObject("fresh"); });
    engine.LoadScene("one");
    EXPECT_EQ(reader->seenInAwake, 7);
    Ref<GameObject> keepRef(keeper);
    journal.lines.clear();
    engine.LoadScene("two");
    // The keeper's probe "k" is missing from the list: a persistent object is not even disabled by
    // the change. For the others, disable comes before destroy.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"g:disable", "g:destroy"}));
    EXPECT_TRUE(keepRef);
    // The raw reader pointer is stale after the change, so the object is looked up by name
    // instead.
    EXPECT_EQ(engine.Find("r"), nullptr);
    EXPECT_NE(engine.Find("fresh"), nullptr);
    EXPECT_EQ(engine.sceneName(), "two");
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndRefsGoEmpty) {
    engine.RegisterScene("s", [](Engine& e) {
        GameObject* parent = e.CreateObject("parent");
        e.CreateObject("child", parent)->AddComponent<Probe>([](Probe& p) { p.label = "c"; });
    });
    engine.LoadScene("s");
    engine.Step(0.01f);
    GameObject* parent = engine.Find("parent");
    // A Ref can be asked after the object is gone, which a raw pointer cannot.
    Ref<GameObject> childRef(engine.Find("child"));
    struct Killer : ComponentT<Killer> {
        GameObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Engine::Get().Destroy(victim);
            // Inside a frame Destroy just marks the object, so the pointer is still usable on this
            // line.
            sawAliveAfterDestroy = victim->isAlive();
            // Forgotten at once, because the object will be gone by the next update.
            victim = nullptr;
        }
    };
    Killer* killer = engine.CreateObject("killer")->AddComponent<Killer>();
    // Set before the first step, so it is in place when the killer's first update runs.
    killer->victim = parent;
    journal.lines.clear();
    engine.Step(0.01f);  // the killer starts this frame and destroys in its update
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    // The child was not named in the Destroy call; it went with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("parent"), nullptr);
    EXPECT_EQ(journal.lines.back(), "c:destroy");
}

TEST_F(EngineTest, ActivationDrivesEnableDisableAndDefersAwake) {
    GameObject* root = engine.CreateObject("root");
    GameObject* child = engine.CreateObject("child", root);
    // The child's own flag stays on, but an inactive parent makes it inactive in the hierarchy,
    // and that is what decides whether its components wake.
    root->SetActive(false);
    Probe* p = child->AddComponent<Probe>([](Probe& pr) { pr.label = "c"; });
    EXPECT_TRUE(journal.lines.empty());  // inactive: not even awake
    // Switching the root on delivers the awake that was held back, followed by enable.
    root->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:awake", "c:enable"}));
    child->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal.lines.back(), "c:disable");
    engine.Step(0.01f);
    // An inactive object is passed over by Step, so its update count stays at zero.
    EXPECT_EQ(p->updates, 0);
    child->SetActive(true);
    engine.Step(0.01f);
    EXPECT_EQ(p->updates, 1);
    // Disabling the component alone stops its updates too, though its object remains active.
    p->setEnabled(false);
    engine.Step(0.01f);
    EXPECT_EQ(p->updates, 1);
}

TEST_F(EngineTest, TemplatesCopyComponentsAndChildrenAndStayOutOfSearches) {
    GameObject* templ = engine.CreateTemplate("enemy");
    templ->tag = "Enemy";
    templ->AddComponent<DamageTaker>();
    // Parenting to a template makes the new object part of it, so the Probe added below stays
    // silent and is copied along later.
    GameObject* arm = engine.CreateObject("arm", templ);
    engine.CreateObject("hand", arm)->AddComponent<Probe>();
    arm->transform().localPosition = {1, 0, 0};
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(engine.FindObjectOfType<DamageTaker>(), nullptr);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);

    GameObject* copy = engine.Instantiate(*templ, {10, 0, 0}, EulerToQuat({0, 90, 0}));
    // The search finds the copy's component and not the template's, which still stays hidden.
    EXPECT_EQ(engine.FindObjectOfType<DamageTaker>(), copy->GetComponent<DamageTaker>());
    EXPECT_EQ(engine.FindWithTag("Enemy"), copy);
    Transform* hand = copy->transform().Find("arm/hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand->gameObject()->GetComponent<Probe>(), nullptr);
    // One awake and one enable: they belong to the copied hand, while the template's own probe has
    // still not woken.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"p:awake", "p:enable"}));
    // The arm sits one unit along the copy's local x, which a 90 degree yaw turns to -z.
    glm::vec3 armPos = copy->transform().Find("arm")->position();
    EXPECT_NEAR(armPos.x, 10.0f, 1e-5f);
    EXPECT_NEAR(armPos.z, -1.0f, 1e-5f);
    // A path with an unknown last part gives null, not the deepest part that matched.
    EXPECT_EQ(copy->transform().Find("arm/nope"), nullptr);
}

TEST_F(EngineTest, MessagesReachReceiversAndOnlyRequiredOnesComplain) {
    GameObject* root = engine.CreateObject("boss");
    GameObject* part = engine.CreateObject("part", root);
    auto* onRoot = root->AddComponent<DamageTaker>();
    auto* onPart = part->AddComponent<DamageTaker>();
    // SendMessage reaches the components of this object alone, so the part's total stays at 0.
    EXPECT_TRUE(root->SendMessage("Damage", 5.0f));
    EXPECT_EQ(onRoot->taken, 5.0f);
    EXPECT_EQ(onPart->taken, 0.0f);
    // Broadcast goes to the object and those below it: the root reaches 5 + 2 = 7 and the part 2.
    // The argument is an int here, which MessageFloat also accepts.
    root->BroadcastMessage("Damage", 2);
    EXPECT_EQ(onRoot->taken, 7.0f);
    EXPECT_EQ(onPart->taken, 2.0f);

    GameObject* rock = engine.CreateObject("rock");
    EXPECT_FALSE(rock->SendMessage("Damage", 1.0f));
    EXPECT_FALSE(Log::Contains("no receiver"));
    // The third argument says that a receiver is required. Without it, as above, the sender merely
    // gets false and nothing is logged.
    rock->SendMessage("Damage", 1.0f, true);
    EXPECT_TRUE(Log::Contains("message Damage has no receiver on rock"));
}

TEST_F(EngineTest, SearchesByTypeNameTagAndPathSkipInactive) {
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    a->tag = "Player";
    a->AddComponent<Probe>();
    b->AddComponent<Probe>();
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
    a->SetActive(false);
    // Both objects carry a Probe, so finding b's shows that the inactive one was passed over.
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), b->GetComponent<Probe>());
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine.Find("a"), nullptr);
    // This lookup is the way to reach an object that has been switched off, for instance to switch
    // it on again.
    EXPECT_EQ(engine.FindIncludingInactive("a"), a);
}

TEST_F(EngineTest, RoutinesWaitOnGameTimeStopWithTimeScaleAndEndWithOwner) {
    struct Waiter : ComponentT<Waiter> {
        int stage = 0;
        Routine Run() {
            stage = 1;
            co_await WaitForSeconds{1.0f};
            stage = 2;
            // Gives up the rest of this frame, so stage 3 has to wait for the following step.
            co_await NextFrame{};
            stage = 3;
        }
    };
    GameObject* o = engine.CreateObject("w");
    Waiter* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->stage, 1);  // ran up to its first wait at once
    engine.Step(0.5f);
    EXPECT_EQ(w->stage, 1);
    engine.time().timeScale = 0.0f;
    // These five steps pass 2.5 s unscaled, more than the whole wait, yet add nothing to the 0.5 s
    // counted so far.
    for (int i = 0; i < 5; ++i) engine.Step(0.5f);
    EXPECT_EQ(w->stage, 1);  // paused: game time stands still
    engine.time().timeScale = 1.0f;
    engine.Step(0.5f);
    // 0.5 s before the pause and 0.5 s after it make up the full second.
    EXPECT_EQ(w->stage, 2);
    engine.Step(0.5f);
    EXPECT_EQ(w->stage, 3);
    // A finished routine is dropped from the engine's list without being stopped by hand.
    EXPECT_EQ(engine.routineCount(), 0u);

    Waiter* w2 = engine.CreateObject("w2")->AddComponent<Waiter>();
    w2->StartRoutine(w2->Run());
    EXPECT_EQ(engine.routineCount(), 1u);
    engine.Destroy(w2->gameObject());  // outside a frame: at once
    // Two seconds would have been enough to wake the routine if it had survived its owner.
    engine.Step(2.0f);
    EXPECT_EQ(engine.routineCount(), 0u);
}

// An object marked for destruction stays until the end of the frame, but none of its
// routines, nor those of the objects below it, resumes after the mark: a long frame
// that wakes several of them at once runs only the first.
TEST_F(EngineTest, RoutinesOfAnObjectMarkedForDestructionNeverResume) {
    // Counts each time its routine resumes, and can destroy an object right after the first
    // resume. The second wait is there to catch a routine that carries on after the mark.
    struct Ender : ComponentT<Ender> {
        int* wakes = nullptr;  // outlives the component
        GameObject* destroyOnWake = nullptr;
        Routine WaitThenEnd(float seconds) {
            co_await WaitForSeconds{seconds};
            ++*wakes;
            if (destroyOnWake) Engine::Get().Destroy(destroyOnWake);
            co_await NextFrame{};
            ++*wakes;
        }
    };
    struct DestroyInUpdate : ComponentT<DestroyInUpdate> {
        GameObject* target = nullptr;
        void Update() override {
            // The exchange clears the target as it is read, so the object is destroyed once and no
            // stale pointer is kept.
            if (target) Engine::Get().Destroy(std::exchange(target, nullptr));
        }
    };

    // Three routines of one object wake in the same long frame; the first ends the object.
    int wakes = 0;
    GameObject* a = engine.CreateObject("a");
    Ender* ea = a->AddComponent<Ender>();
    ea->wakes = &wakes;
    ea->destroyOnWake = a;
    for (float s : {0.1f, 0.2f, 0.3f}) ea->StartRoutine(ea->WaitThenEnd(s));
    Ref<GameObject> aRef(a);
    engine.Step(0.01f);
    // 0.5 s is past 0.1, 0.2 and 0.3, so three routines fall due together. The first marks their
    // owner, and the other two must be skipped though the object still exists.
    engine.Step(0.5f);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(wakes, 1) << "only the first routine may wake";
    // One more step would raise the count to 2 if the first routine resumed from its NextFrame
    // wait.
    engine.Step(0.5f);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(engine.routineCount(), 0u);

    // A parent marked in the per-frame pass: the child's routine, due that frame, stays asleep.
    int childWakes = 0;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent);
    Ender* ec = child->AddComponent<Ender>();
    ec->wakes = &childWakes;
    ec->StartRoutine(ec->WaitThenEnd(0.1f));
    auto* killer = engine.CreateObject("killer")->AddComponent<DestroyInUpdate>();
    // Starts the killer while just 0.01 s of the child's 0.1 s wait has passed.
    engine.Step(0.01f);
    killer->target = parent;
    // The wait ends in this step, but the update that marks the parent runs before routines wake,
    // and the mark covers the child as well.
    engine.Step(0.2f);
    EXPECT_EQ(childWakes, 0);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    struct Fixed : ComponentT<Fixed> {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Fixed* f = engine.CreateObject("f")->AddComponent<Fixed>();
    // A step of zero length gets the start done without adding a fixed step to the count.
    engine.Step(0.0f);  // start
    engine.Step(0.1f);
    // Five steps for 0.1 s come to 0.02 s each.
    EXPECT_EQ(f->steps, 5);
    engine.time().timeScale = 0.0f;
    engine.Step(0.1f);
    EXPECT_EQ(f->steps, 5);
}

// The upper bound is exclusive, so Range(0, 3) yields 0, 1 or 2.
TEST(EngineRandom, SeededRangeIsReproducibleAndCoversTheRange) {
    Random::Seed(42);
    std::vector<int> first;
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        int v = Random::Range(0, 3);
        // These checks stop the test on failure, because v is used as an index just below.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
        first.push_back(v);
    }
    // 300 draws average 100 for each value, so 60 leaves wide room for chance while still catching
    // a value that is badly neglected.
    for (int c : seen) EXPECT_GT(c, 60);
    Random::Seed(42);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(Random::Range(0, 3), first[size_t(i)]);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
