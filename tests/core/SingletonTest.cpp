/*
 * Checks two ways to share one instance: a component looked up in the running scene and a plain
 * object built on first use. The component tests load small scenes into a fresh engine and ask
 * Ins() for the survivor, which must follow scene changes and be null when there is none. The
 * plain one counts constructions in globals, because its instance outlasts the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "platform/engine/Log.h"

using namespace pf;

class G_Sample : public SingletonComponent<G_Sample> {
public:
    int awakeCount = 0;
    void Awake() override {
        // The override replaces the base Awake, so it has to call it for the duplicate check to
        // happen.
        SingletonComponent<G_Sample>::Awake();
        ++awakeCount;  // runs on a duplicate too, whose object is about to go
    }
};

TEST(SingletonComponent, MissingServiceLogsTypeNameIsNothing) {
    Engine engine;
    Log::SetEcho(false);
    // The log outlives a single test, so it is emptied to make the count of two below exact.
    Log::Clear();
    EXPECT_EQ(G_Sample::Ins(), nullptr);
    EXPECT_TRUE(Log::Contains("G_Sampleis nothing"));
    EXPECT_EQ(G_Sample::Ins(), nullptr);
    EXPECT_EQ(Log::Count("G_Sampleis nothing"), 2);
}

TEST(SingletonComponent, DuplicateRemovesItsObjectAtEndOfFrame) {
    Engine engine;
    engine.RegisterScene("s", [](Engine& e) {
        e.CreateObject("first")->AddComponent<G_Sample>();
        e.CreateObject("second")->AddComponent<G_Sample>();
    });
    engine.LoadScene("s");
    G_Sample* live = G_Sample::Ins();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->gameObject()->name, "first");
    // No Step has run, so the duplicate is already gone when LoadScene returns.
    EXPECT_EQ(engine.Find("second"), nullptr);
    EXPECT_TRUE(live->CheckInstance());
}

TEST(SingletonComponent, LooksUpTheNewSceneAfterAChange) {
    Engine engine;
    engine.RegisterScene("a", [](Engine& e) { e.CreateObject("inA")->AddComponent<G_Sample>(); });
    engine.RegisterScene("b", [](Engine& e) { e.CreateObject("inB")->AddComponent<G_Sample>(); });
    engine.LoadScene("a");
    EXPECT_EQ(G_Sample::Ins()->gameObject()->name, "inA");
    engine.LoadScene("b");
    ASSERT_NE(G_Sample::Ins(), nullptr);
    // The instance from scene "a" was destroyed with it, so a pointer kept from the earlier lookup
    // would be stale here.
    EXPECT_EQ(G_Sample::Ins()->gameObject()->name, "inB");
}

namespace {
int g_constructed = 0;
int g_throwsLeft = 0;
struct Counted : Singleton<Counted> {
    int value = 0;
    Counted() {
        // Throws before the count goes up, so g_constructed counts finished constructions alone.
        if (g_throwsLeft > 0) {
            --g_throwsLeft;
            throw std::runtime_error("not yet");
        }
        ++g_constructed;
    }
};
} // namespace

TEST(Singleton, CreatesOnceAndRetriesAfterAThrowingConstructor) {
    // The instance lives for the whole process, so only the first run can see it made.
    if (g_constructed > 0) GTEST_SKIP() << "instance made by an earlier repeat";
    g_throwsLeft = 1;
    EXPECT_THROW(Counted::Instance(), std::runtime_error);
    EXPECT_EQ(g_constructed, 0);
    // The failed attempt left no instance behind, so this call runs the constructor again, and
    // this time it succeeds.
    Counted& a = Counted::Instance();
    a.value = 3;
    EXPECT_EQ(&Counted::Instance(), &a);
    EXPECT_EQ(Counted::Instance().value, 3);
    EXPECT_EQ(g_constructed, 1);
}
