#pragma once
// A scene holding the block registry and the world, as the play scene has them, in a
// temporary data directory of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/SuiteDataDir.h"
#include "platform/engine/Random.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "cubeclaw-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (info) name += std::string("-") + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct WorldOptions {
    bool trees = true;
    int x = 128, y = 32, z = 128;
    int chunkSize = 16;
};

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        pf::Paths::SetDataDir(dir.path().string());
        pf::Random::Seed(20240607);
    }
    void TearDown() override {
        engine.reset();
        suite::UseSuiteDataDir();  // its folder goes with the fixture
    }

    // Builds the scene and steps one frame, so G_World has started and made its world.
    G_World& StartWorld(const WorldOptions& o = {}) {
        engine.reset();
        engine = std::make_unique<pf::Engine>();
        engine->RegisterScene("world", [o](pf::Engine& e) {
            e.CreateObject("MapData")->AddComponent<G_MapData>();
            e.CreateObject("World")->AddComponent<G_World>([&o](G_World& w) {
                w._CreateTree = o.trees;
                w._worldX = o.x;
                w._worldY = o.y;
                w._worldZ = o.z;
                w._chunkSize = o.chunkSize;
            });
        });
        engine->LoadScene("world");
        engine->Step(1.0f / 60.0f);
        G_World* world = G_World::Ins();
        if (!world) {
            ADD_FAILURE() << "no G_World in the scene";
            std::abort();
        }
        return *world;
    }

    TempDir dir;
    std::unique_ptr<pf::Engine> engine;
};
