/*
 * Moves the creatures against the grid's cells and reports what changed as CreatureEvents. Step
 * brings in a boss that is due, moves each creature, takes out those whose end has come and then,
 * when it is time, runs the spawner's pass. Hit only lowers health and sets a state; the removal
 * follows in a later Step, so both must be given times from the same clock. Cells are centred on
 * whole coordinates, so positions are rounded to find a cell and its top lies at y + 0.5.
 */
#include "net/HostCreatures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace net {
namespace {

constexpr float kGravity = 20.0f;
constexpr float kHalfHeight = 0.25f;   // an enemy's body around its middle
constexpr float kWalkSpeed = 2.0f;
// Both upward speeds are sqrt(2 * gravity * height): sqrt(2 * 20 * 1) = 6.3245 and sqrt(2 * 20 *
// 0.5) = 4.4721. A change of kGravity needs both worked out again.
constexpr float kJumpSpeed = 6.3245f;  // a jump 1 unit high under kGravity
constexpr float kHopSpeed = 4.4721f;   // a hit's hop, 0.5 units high
constexpr float kBossMiddle = 1.35f;   // above its floor: legs, then torso and head
constexpr float kBossSight = 14.0f;
constexpr float kBossTurn = 60.0f;     // degrees a second
constexpr double kDyingSeconds = 1.0;  // on the ground, before the meat drops
constexpr int kRollOutcomes = 15;

float Degrees(float radians) { return radians * 57.29578f; }
float Radians(float degrees) { return degrees * 0.017453292f; }

} // namespace

HostCreatures::HostCreatures(CreatureRules rules) : rules_(rules), rng_(rules.seed), bossWanted_(rules.bossFloor) {}

// The highest filled cell of the column, or -1 when the column is empty or outside the grid.
int HostCreatures::ColumnTop(const BlockGrid& grid, int x, int z) {
    for (int y = grid.sizeY - 1; y >= 0; --y)
        if (grid.contains(x, y, z) && grid.at(x, y, z) != 0) return y;
    return -1;
}

float HostCreatures::GroundBelow(const BlockGrid& grid, glm::vec3 feet) {
    const int x = int(std::lround(feet.x)), z = int(std::lround(feet.z));
    // The 0.05 forgives feet that are slightly below a cell's top: at 3.46 the search still starts
    // at cell 3, whose top is 3.5.
    const int from = std::min(grid.sizeY - 1, int(std::floor(feet.y - 0.5f + 0.05f)));
    for (int y = from; y >= 0; --y)
        if (grid.contains(x, y, z) && grid.at(x, y, z) != 0) return float(y) + 0.5f;
    // Far below any floor, so a body with nothing beneath it keeps falling until Pass removes it
    // below y 0.
    return -1e9f;
}

// Ids count up from 1 and are not handed out again after a removal, so an old id in a late hit
// cannot name a newer creature.
uint32_t HostCreatures::Add(Creature c, CreatureEvents* ev) {
    const uint32_t id = nextId_++;
    creatures_[id] = c;
    ev->added.push_back(AddOf(id, c));
    ++spawned_;
    return id;
}

CreatureAdd HostCreatures::AddOf(uint32_t id, const Creature& c) const { return CreatureAdd{id, c.kind, c.pos, c.yaw, c.health}; }

std::vector<CreatureAdd> HostCreatures::All() const {
    std::vector<CreatureAdd> all;
    for (const auto& [id, c] : creatures_) all.push_back(AddOf(id, c));
    return all;
}

CreatureEvents HostCreatures::Step(double now, const BlockGrid& grid, const std::vector<glm::vec3>& players) {
    CreatureEvents ev;
    // The first step has no earlier time and moves nothing. A longer gap is cut to 0.25 s, so
    // after a stall of 2 s the creatures go on from where they were instead of leaping ahead.
    const float dt = lastStep_ < 0 ? 0.0f : float(std::min(now - lastStep_, 0.25));
    if (lastStep_ < 0) lastPass_ = now;
    lastStep_ = now;
    if (bossWanted_ && now >= bossBackAt_) {
        bossWanted_ = false;
        Creature boss{CreatureKind::Boss, *rules_.bossFloor, 0.0f, 0.0f, rules_.bossHealth};
        Add(boss, &ev);
    }
    for (auto it = creatures_.begin(); it != creatures_.end();) {
        Creature& c = it->second;
        if (c.kind == CreatureKind::Boss) StepBoss(c, dt, players);
        else StepEnemy(c, dt, grid);
        // An until of 0 means the end is not timed yet. A dying enemy gets its time on landing, a
        // beaten boss already has one from Hit.
        if (c.state == State::Dying && c.grounded && c.until == 0) c.until = now + kDyingSeconds;
        const bool over = (c.state == State::Dying || c.state == State::Beaten) && c.until > 0 && now >= c.until;
        if (!over) {
            ++it;
            continue;
        }
        // The 1 goes with a creature that was killed; Pass sends 0 for one it merely clears away.
        ev.gone.push_back(CreatureGone{it->first, 1});
        if (c.kind == CreatureKind::Enemy) ev.meat.push_back(c.pos);
        else bossWanted_ = true, bossBackAt_ = now + rules_.bossReturnSeconds;
        it = creatures_.erase(it);
    }
    if (rules_.spawner && now - lastPass_ > rules_.passSeconds) {
        lastPass_ = now;  // the overshoot is dropped, as the single game's spawner does
        Pass(grid, players, &ev);
    }
    return ev;
}

void HostCreatures::StepEnemy(Creature& c, float dt, const BlockGrid& grid) {
    if (c.state == State::Idle && c.grounded) {
        std::uniform_int_distribution<int> roll(0, kRollOutcomes - 1);
        // Rolled once per step while idle on the ground: 1 starts a jump, 2 turns the enemy by -40
        // to 39 degrees, the other 13 outcomes do nothing. At 20 steps a second a jump comes after
        // 0.75 s on average, so the step rate sets how lively enemies are.
        const int r = roll(rng_);
        if (r == 2) c.yaw += float(std::uniform_int_distribution<int>(-40, 39)(rng_));
        if (r == 1) c.state = State::Jump, c.vy = kJumpSpeed, c.grounded = false;
    }
    if (c.state == State::Jump) {
        const glm::vec3 ahead(std::sin(Radians(c.yaw)), 0.0f, std::cos(Radians(c.yaw)));
        const glm::vec3 next = c.pos + ahead * (kWalkSpeed * dt);
        const int x = int(std::lround(next.x)), z = int(std::lround(next.z));
        // Standing on cell 3 the feet are at 3.5, and 3.8 rounds to cell 4, the one in front of
        // the body. With the feet lifted to 4.3 it is cell 5, so a jump can carry the enemy over a
        // block one cell high.
        const int y = int(std::lround(c.pos.y - kHalfHeight + 0.3f));
        // The test at height 0 keeps the enemy inside the grid sideways, while a height above the
        // grid counts as open.
        const bool open = grid.contains(x, 0, z) && (!grid.contains(x, y, z) || grid.at(x, y, z) == 0);
        if (open) c.pos.x = next.x, c.pos.z = next.z;
    }
    if (!c.grounded || c.vy > 0) {
        c.vy -= kGravity * dt;
        // Looked up before the body moves, so a fast fall cannot skip past a floor within one
        // step.
        const float ground = GroundBelow(grid, c.pos - glm::vec3(0, kHalfHeight, 0));
        c.pos.y += c.vy * dt;
        // Landing needs a downward speed, or the first step of a jump could count as a landing.
        c.grounded = c.vy <= 0 && c.pos.y - kHalfHeight <= ground;
        if (c.grounded) c.pos.y = ground + kHalfHeight, c.vy = 0;
    } else if (GroundBelow(grid, c.pos - glm::vec3(0, kHalfHeight, 0)) < c.pos.y - kHalfHeight - 0.01f) {
        c.grounded = false;  // the cell beneath was broken
    }
    // Dying is left alone, because Step waits for that state on the ground.
    if (c.grounded && (c.state == State::Jump || c.state == State::Hurt)) c.state = State::Idle;
}

void HostCreatures::StepBoss(Creature& c, float dt, const std::vector<glm::vec3>& players) {
    if (c.state == State::Beaten) return;
    const glm::vec3 middle = c.pos + glm::vec3(0, kBossMiddle, 0);
    const glm::vec3* nearest = nullptr;
    // Sight is measured from the boss's middle, and the closest player within it wins.
    for (const glm::vec3& p : players)
        if (glm::length(p - middle) <= kBossSight && (!nearest || glm::length(p - middle) < glm::length(*nearest - middle)))
            nearest = &p;
    if (!nearest) return;
    const float want = Degrees(std::atan2(nearest->x - c.pos.x, nearest->z - c.pos.z));
    // The remainder gives the shorter way round: from -170 to 170 degrees it is -20, not 340. At
    // 0.05 s a step the boss turns at most 3 degrees, so it ends at -173.
    const float turn = std::remainder(want - c.yaw, 360.0f);
    const float most = kBossTurn * dt;
    c.yaw = std::remainder(c.yaw + std::clamp(turn, -most, most), 360.0f);
}

void HostCreatures::Pass(const BlockGrid& grid, const std::vector<glm::vec3>& players, CreatureEvents* ev) {
    auto nearAPlayer = [&](glm::vec3 at) {
        return std::any_of(players.begin(), players.end(),
                           [&](const glm::vec3& p) { return glm::length(p - at) <= rules_.removeDistance; });
    };
    // Clearing comes before spawning, so the places it frees count in the same pass. The boss
    // stays however far the players are.
    for (auto it = creatures_.begin(); it != creatures_.end();) {
        const Creature& c = it->second;
        if (c.kind == CreatureKind::Boss || (c.pos.y >= 0 && nearAPlayer(c.pos))) {
            ++it;
            continue;
        }
        ev->gone.push_back(CreatureGone{it->first, 0});
        it = creatures_.erase(it);
    }
    for (const glm::vec3& p : players) SpawnNear(p, grid, ev);
}

void HostCreatures::SpawnNear(glm::vec3 player, const BlockGrid& grid, CreatureEvents* ev) {
    size_t enemies = 0, near = 0;
    for (const auto& [id, c] : creatures_) {
        if (c.kind != CreatureKind::Enemy) continue;
        ++enemies;
        if (glm::length(c.pos - player) <= rules_.removeDistance) ++near;
    }
    // An enemy near two players counts for both, so players standing together share their enemies.
    if (near >= rules_.nearEachPlayer || enemies >= rules_.maxEnemies || creatures_.size() >= kMaxCreatures) return;
    const int h = int(rules_.removeDistance * 0.5f);
    // A removeDistance of 30 gives h = 15 and offsets from -15 to 14.
    std::uniform_int_distribution<int> offset(-h, h - 1);
    const int rx = offset(rng_), ry = offset(rng_), rz = offset(rng_);
    (void)ry;  // drawn as the single game draws it, never used
    const float x = std::clamp(player.x + float(rx), 0.0f, float(grid.sizeX - 1));
    const float z = std::clamp(player.z + float(rz), 0.0f, float(grid.sizeZ - 1));
    // Over a column whose top cell is 10 the enemy appears at 10.5 + 15 = 25.5 and falls from
    // there.
    const float y = float(ColumnTop(grid, int(x), int(z))) + 0.5f + float(h);
    Creature c{CreatureKind::Enemy, {x, y, z}, 0.0f, 0.0f, rules_.enemyHealth};
    Add(c, ev);
}

std::optional<CreatureHurt> HostCreatures::Hit(uint32_t id, glm::vec3 eye, float reach, uint32_t byPlayer, double now) {
    auto it = creatures_.find(id);
    if (it == creatures_.end()) return std::nullopt;
    Creature& c = it->second;
    const bool boss = c.kind == CreatureKind::Boss;
    if (Distance(c, eye) > reach) return std::nullopt;
    if (c.state == State::Dying || c.state == State::Beaten) return std::nullopt;
    if (boss) {
        c.health = std::min(c.health - rules_.clawDamage, rules_.bossHealth);
        // A boss is beaten at exactly 0, an enemy only below 0. With the default rules ten hits
        // beat the boss, and one hit takes an enemy from 2 to -3.
        if (c.health <= 0) {
            c.state = State::Beaten, ++killed_;
            c.until = now + std::uniform_real_distribution<double>(1.0, 2.0)(rng_);
        }
        return CreatureHurt{id, c.health, byPlayer};
    }
    c.health -= rules_.clawDamage;
    if (c.health < 0) c.state = State::Dying, ++killed_;
    else c.state = State::Hurt;
    // The hop lifts a dying enemy too, so its last second starts only once it has landed again.
    if (c.grounded) c.vy = kHopSpeed, c.grounded = false;
    return CreatureHurt{id, c.health, byPlayer};
}

// From the eyes to the nearest of the creature's hit box, taken as a ball.
float HostCreatures::Distance(const Creature& c, glm::vec3 eye) {
    const bool boss = c.kind == CreatureKind::Boss;
    const glm::vec3 middle = boss ? c.pos + glm::vec3(0, kBossMiddle, 0) : c.pos;
    return glm::length(middle - eye) - (boss ? kBossRadius : kEnemyRadius);
}

bool HostCreatures::OutOfReach(uint32_t id, glm::vec3 eye, float reach) const {
    auto it = creatures_.find(id);
    // An unknown id gives false, so a creature that is gone is not reported as too far away.
    return it != creatures_.end() && Distance(it->second, eye) > reach;
}

std::vector<CreatureMove> HostCreatures::Moves() const {
    std::vector<CreatureMove> moves;
    for (const auto& [id, c] : creatures_) moves.push_back(CreatureMove::Of(id, c.pos, c.yaw));
    return moves;
}

} // namespace net
