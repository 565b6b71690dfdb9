#pragma once
// The creatures of a shared world, run by the host alone and the same for every
// player: the small hopping enemies a spawner keeps around each player, and the
// boss of the iron shrine. The rules are the single game's (a pass every 3 s drops
// enemies far from every player or fallen out of the world and makes at most one
// new one near each player who has fewer than 5 about; an enemy has 2 health, a
// claw hit takes 5, below 0 it dies on landing 1 s later and leaves meat; the boss
// has 50 health and falls 1 to 2 s after it is beaten), stepped on the host's
// ticks against the world's cells instead of physics. Players only ask to hit a
// creature; the host decides whether the hit reaches and what it does.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "net/NetProtocol.h"
#include "world/Grid3.h"

namespace net {

struct CreatureRules {
    bool spawner = true;
    std::optional<glm::vec3> bossFloor;  // where the boss stands; none: no boss
    double passSeconds = 3.0;
    float removeDistance = 30.0f;        // from every player; half of it spreads new ones
    size_t nearEachPlayer = 5;
    size_t maxEnemies = 48;              // all players together
    float enemyHealth = 2.0f;
    float bossHealth = 50.0f;
    float clawDamage = 5.0f;
    double bossReturnSeconds = 30.0;     // after its fall the shrine gets a new guardian
    uint32_t seed = 1;
};

// What a creature's step asks of the world around it.
struct CreatureEvents {
    std::vector<CreatureAdd> added;
    std::vector<CreatureGone> gone;
    std::vector<glm::vec3> meat;  // drops the host hands out as its own
};

class HostCreatures {
public:
    static constexpr float kEnemyRadius = 0.35f;  // the hit box around the middle
    static constexpr float kBossRadius = 1.2f;
    static constexpr uint8_t kMeatItem = 5;

    explicit HostCreatures(CreatureRules rules);

    // One host tick: `players` are the joined players' feet.
    CreatureEvents Step(double now, const BlockGrid& grid, const std::vector<glm::vec3>& players);
    // A hit by a player whose eyes are at `eye`, reaching `reach` units; nothing when
    // it does not land (no such creature, out of reach, already dying).
    std::optional<CreatureHurt> Hit(uint32_t id, glm::vec3 eye, float reach, uint32_t byPlayer, double now);
    // The creature is there and farther than `reach` from `eye`.
    bool OutOfReach(uint32_t id, glm::vec3 eye, float reach) const;

    // Every creature as a player joining must learn it.
    std::vector<CreatureAdd> All() const;
    // Every creature's place and heading as a move message holds them.
    std::vector<CreatureMove> Moves() const;
    size_t count() const { return creatures_.size(); }
    uint32_t killed() const { return killed_; }
    uint32_t spawned() const { return spawned_; }

private:
    enum class State { Idle, Jump, Hurt, Dying, Beaten };
    struct Creature {
        CreatureKind kind = CreatureKind::Enemy;
        glm::vec3 pos{0.0f};  // the middle of the body
        float yaw = 0, vy = 0, health = 0;
        State state = State::Idle;
        double until = 0;     // a dying enemy's or a beaten boss's end
        bool grounded = false;
    };

    void Pass(const BlockGrid& grid, const std::vector<glm::vec3>& players, CreatureEvents* ev);
    void SpawnNear(glm::vec3 player, const BlockGrid& grid, CreatureEvents* ev);
    void StepEnemy(Creature& c, float dt, const BlockGrid& grid);
    void StepBoss(Creature& c, float dt, const std::vector<glm::vec3>& players);
    uint32_t Add(Creature c, CreatureEvents* ev);
    CreatureAdd AddOf(uint32_t id, const Creature& c) const;
    static float Distance(const Creature& c, glm::vec3 eye);
    static float GroundBelow(const BlockGrid& grid, glm::vec3 feet);
    static int ColumnTop(const BlockGrid& grid, int x, int z);

    CreatureRules rules_;
    std::mt19937 rng_;
    std::map<uint32_t, Creature> creatures_;
    uint32_t nextId_ = 1;
    double lastStep_ = -1, lastPass_ = 0, bossBackAt_ = 0;
    uint32_t killed_ = 0, spawned_ = 0;
    bool bossWanted_ = false;
};

} // namespace net
