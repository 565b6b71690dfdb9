// The shared decal list: removing one tells whether it was there; the oldest go
// when the list is full.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/fps/FPDecalManager.h"

using pf::FPDecalManager;

namespace {

struct FPDecalTest : ::testing::Test {
    void SetUp() override { FPDecalManager::Clear(); }
    void TearDown() override {
        FPDecalManager::Clear();
        FPDecalManager::SetMaxDecals(100);
    }
    pf::Engine engine;
};

TEST_F(FPDecalTest, RemoveTellsWhetherTheDecalWasThere) {
    pf::GameObject* a = engine.CreateObject("a");
    pf::GameObject* b = engine.CreateObject("b");
    FPDecalManager::Add(a);
    FPDecalManager::Add(a);  // once only
    EXPECT_EQ(FPDecalManager::Count(), 1u);
    EXPECT_TRUE(FPDecalManager::Remove(a));
    EXPECT_FALSE(FPDecalManager::Remove(a));
    EXPECT_FALSE(FPDecalManager::Remove(b));
    EXPECT_FALSE(FPDecalManager::Remove(nullptr));
}

TEST_F(FPDecalTest, AFullListRemovesItsOldestDecal) {
    FPDecalManager::SetMaxDecals(2);
    pf::GameObject* d[3] = {engine.CreateObject("0"), engine.CreateObject("1"), engine.CreateObject("2")};
    for (pf::GameObject* o : d) FPDecalManager::Add(o);
    EXPECT_EQ(FPDecalManager::Count(), 2u);
    EXPECT_FALSE(FPDecalManager::Contains(d[0]));
    EXPECT_EQ(engine.Find("0"), nullptr);  // gone from the scene as well
    EXPECT_TRUE(FPDecalManager::Contains(d[1]) && FPDecalManager::Contains(d[2]));
    // A decal destroyed by other means no longer counts.
    engine.Destroy(d[1]);
    EXPECT_EQ(FPDecalManager::Count(), 1u);
}

} // namespace
