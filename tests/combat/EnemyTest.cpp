// The small enemy: how hits hurt, flash and kill it, how it dies and leaves meat, its
// idle rolls and squash, and that a stopped game freezes all of it.
#include <functional>
#include <random>
#include <set>

#include "platform/fps/FPPause.h"
#include "tests/combat/CombatFixture.h"

using namespace combat_test;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

class EnemyTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        enemy = SpawnOnFloor();
    }
    // Steps until the enemy's motor reports ground; the game time of that frame.
    double StepUntilGrounded(const Enemy000AI& ai, float limit = 3.0f) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            Frame();
            if (Motor(ai).IsGrounded()) return Now();
        }
        return -1.0;
    }
    static bool OnItsSide(const Enemy000AI& ai) { return std::abs(glm::dot(ai.transform().up(), kUp)) < 1e-4f; }
    Enemy000AI* enemy = nullptr;
};

TEST_F(EnemyTest, AHitOfFiveKillsAndASecondAfterLandingLeavesOneMeatWhereItLay) {
    const glm::vec3 forward = enemy->transform().forward();
    Hit(*enemy, 5.0f);
    EXPECT_FLOAT_EQ(enemy->_hp, -3.0f);
    EXPECT_EQ(enemy->_state, Enemy000AI::STATE::DIE);
    EXPECT_TRUE(AllRed(*enemy));
    EXPECT_TRUE(OnItsSide(*enemy));
    EXPECT_NEAR(glm::dot(enemy->transform().forward(), forward), 1.0f, 1e-5f);  // turned about its forward axis

    pf::Ref<pf::GameObject> object(enemy->gameObject());
    const double landed = StepUntilGrounded(*enemy);
    ASSERT_GT(landed, 0.0);
    glm::vec3 lastSeen = object->transform().position();
    double goneAt = -1.0;
    for (int i = 0; i < 100 && goneAt < 0; ++i) {
        EXPECT_TRUE(Drops().empty()) << "meat too early, " << Now() - landed << " s after landing";
        EXPECT_TRUE(AllRed(*enemy)) << "a dead enemy stays red";
        lastSeen = object->transform().position();
        Frame();
        if (!object) goneAt = Now();
    }
    ASSERT_GT(goneAt, 0.0) << "never removed";
    EXPECT_GE(goneAt - landed, 1.0 - 1e-6);
    EXPECT_LE(goneAt - landed, 1.0 + kDt + 1e-6);

    auto drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_LT(glm::distance(drops[0]->transform().position(), lastSeen), 1e-3f);
    ASSERT_TRUE(drops[0]->_dropItem);
    EXPECT_EQ(drops[0]->_dropItem->_id, 5);
    EXPECT_EQ(drops[0]->_dropItem->_Count, 1);
    Seconds(2.0f);
    EXPECT_EQ(Drops().size(), 1u) << "one enemy, one meat";
}

TEST_F(EnemyTest, HealthAfterHitsAndWhichHitKills) {
    struct Case {
        std::vector<float> hits;
        float hp;
        bool dead;
    };
    const Case cases[] = {
        {{1.0f}, 1.0f, false},
        {{1.0f, 1.0f}, 0.0f, false},  // exactly 0 does not kill
        {{1.0f, 1.0f, 1.0f}, -1.0f, true},
        {{2.0f}, 0.0f, false},
        {{2.5f}, -0.5f, true},
        {{0.5f, 2.0f}, -0.5f, true},
    };
    for (const Case& c : cases) {
        Enemy000AI* e = SpawnOnFloor({4.0f, 0.0f, 0.0f});
        for (size_t i = 0; i < c.hits.size(); ++i) {
            Hit(*e, c.hits[i]);
            if (i + 1 < c.hits.size()) StepUntilGrounded(*e);
        }
        SCOPED_TRACE(testing::Message() << c.hits.size() << " hits, last " << c.hits.back());
        EXPECT_FLOAT_EQ(e->_hp, c.hp);
        EXPECT_EQ(e->_state, c.dead ? Enemy000AI::STATE::DIE : Enemy000AI::STATE::DAMAGE);
        EXPECT_EQ(OnItsSide(*e), c.dead);
        EXPECT_TRUE(AllRed(*e));
        engine.Destroy(e->gameObject());
        Frame();
    }
}

TEST_F(EnemyTest, AHitThatLeavesItAliveHopsHalfAUnitThenItIdlesAgain) {
    const float start = enemy->transform().position().y;
    Hit(*enemy, 1.0f);
    EXPECT_TRUE(Motor(*enemy).inputJump);
    EXPECT_FLOAT_EQ(Motor(*enemy).jumping.baseHeight, 0.5f);
    float peak = start;
    for (int i = 0; i < 5; ++i) {
        Frame();
        peak = std::max(peak, enemy->transform().position().y);
    }
    EXPECT_FALSE(Motor(*enemy).IsGrounded());
    EXPECT_EQ(enemy->_state, Enemy000AI::STATE::DAMAGE);
    ASSERT_GT(StepUntilGrounded(*enemy), 0.0);
    // The landing frame found ground: back to idle with the normal jump height.
    EXPECT_EQ(enemy->_state, Enemy000AI::STATE::IDLE);
    EXPECT_FLOAT_EQ(Motor(*enemy).jumping.baseHeight, 1.0f);
    // Measure the hop by the peak of a second one, from the ground. A hop is a new
    // press of the motor's jump input, which the idle rolls of 3 and more let go of.
    Motor(*enemy).inputJump = false;
    Frame();
    Hit(*enemy, 0.0f);
    peak = start;
    for (int i = 0; i < 40; ++i) {
        Frame();
        peak = std::max(peak, enemy->transform().position().y);
    }
    EXPECT_NEAR(peak - start, 0.5f, 0.08f);
}

TEST_F(EnemyTest, AHitInMidAirNeitherHopsNorDiesUntilItLands) {
    Enemy000AI* e = SpawnAt({-4.0f, 3.0f, 0.0f});
    ASSERT_FALSE(Motor(*e).IsGrounded());
    Hit(*e, 5.0f);
    EXPECT_FALSE(Motor(*e).inputJump);
    EXPECT_FLOAT_EQ(Motor(*e).jumping.baseHeight, 1.0f);
    EXPECT_EQ(e->_state, Enemy000AI::STATE::DIE);
    const size_t routines = engine.routineCount();
    pf::Ref<pf::GameObject> object(e->gameObject());
    double landed = -1.0;
    for (int i = 0; i < 100 && landed < 0; ++i) {
        EXPECT_EQ(engine.routineCount(), routines) << "a death routine in the air";
        Frame();
        if (Motor(*e).IsGrounded()) landed = Now();
    }
    ASSERT_GT(landed, 0.0);
    EXPECT_GT(engine.routineCount(), routines);
    const double gone = StepUntilGone(object, 2.0f);
    EXPECT_NEAR(gone - landed, 1.0, kDt + 1e-6);
    EXPECT_EQ(Drops().size(), 1u);
}

// Frame times a player's machine gives: steady, one long hitch while the death
// routine waits, and ordinary jitter. Whatever they are, one death leaves one meat.
struct FramePattern {
    const char* name;
    // The frame time of frame `i` after the dead enemy landed (i < 0 before it lands).
    // The death routine waits a second from the landing: 90 and 99 put the long frame
    // across the moment it wakes.
    std::function<float(int i, std::mt19937& rng)> dt;
};

const FramePattern kFramePatterns[] = {
    {"steady 10 ms", [](int, std::mt19937&) { return 0.010f; }},
    {"a 250 ms frame after 0.9 s of 10 ms frames",
     [](int i, std::mt19937&) { return i == 90 ? 0.250f : 0.010f; }},
    {"a 250 ms frame after 0.99 s of 10 ms frames",
     [](int i, std::mt19937&) { return i == 99 ? 0.250f : 0.010f; }},
    {"14 to 19 ms jitter", [](int, std::mt19937& rng) { return std::uniform_real_distribution<float>(0.014f, 0.019f)(rng); }},
};

TEST_F(EnemyTest, OneDeathDropsOneMeatAtAnyFrameTime) {
    for (const FramePattern& pattern : kFramePatterns) {
        SCOPED_TRACE(pattern.name);
        for (int kill = 0; kill < 5; ++kill) {
            std::mt19937 rng(uint32_t(1000 + kill));
            for (DropItemPickup* d : Drops()) engine.Destroy(d->gameObject());
            Enemy000AI* e = SpawnOnFloor({float(kill) - 2.0f, 0.0f, -3.0f});
            const size_t routinesBefore = engine.routineCount();
            pf::Ref<pf::GameObject> object(e->gameObject());
            Hit(*e, 5.0f);
            // It hops from the hit and lands; the frame it lands starts its death routine.
            int i = -1;
            for (int n = 0; n < 400 && engine.routineCount() == routinesBefore; ++n) Frame(pattern.dt(-1, rng));
            ASSERT_TRUE(Motor(*e).IsGrounded());
            ASSERT_EQ(engine.routineCount(), routinesBefore + 1);
            for (i = 0; i < 400 && object; ++i) {
                Frame(pattern.dt(i, rng));
                if (object) {
                    EXPECT_LE(engine.routineCount(), routinesBefore + 1) << "one death routine, frame " << i;
                }
            }
            ASSERT_FALSE(object) << "never removed";
            for (int n = 0; n < 50; ++n) Frame(pattern.dt(i++, rng));
            EXPECT_EQ(Drops().size(), 1u) << "kill " << kill;
            EXPECT_EQ(engine.routineCount(), routinesBefore) << "no routine of the dead enemy is left";
        }
    }
}

TEST_F(EnemyTest, ASecondHitRestartsTheFlash) {
    Hit(*enemy, 0.5f);
    Seconds(0.5f);
    EXPECT_TRUE(AllRed(*enemy));
    Hit(*enemy, 0.5f);
    Seconds(0.9f);  // 1.4 s after the first hit
    EXPECT_TRUE(AllRed(*enemy));
    Seconds(0.14f);
    EXPECT_TRUE(BaseColors(*enemy)) << "the flash ends a second after the last hit";
}

TEST_F(EnemyTest, HitsOnADeadEnemyChangeNothing) {
    Hit(*enemy, 3.0f);
    const glm::quat lying = enemy->transform().rotation();
    Hit(*enemy, 3.0f);
    EXPECT_FLOAT_EQ(enemy->_hp, -1.0f);
    EXPECT_EQ(enemy->transform().rotation(), lying);  // not turned a second time
}

TEST_F(EnemyTest, AStoppedGameFreezesTheEnemyAndItsDeath) {
    Hit(*enemy, 0.5f);  // red, and a hop asked for
    pf::FPPause::Set(true);
    const glm::vec3 at = enemy->transform().position();
    const glm::vec3 scale = enemy->transform().localScale;
    Seconds(2.0f);
    EXPECT_EQ(enemy->transform().position(), at);
    EXPECT_EQ(enemy->transform().localScale, scale);
    EXPECT_TRUE(AllRed(*enemy)) << "the flash waits too";
    EXPECT_EQ(enemy->_state, Enemy000AI::STATE::DAMAGE);

    pf::FPPause::Set(false);
    StepUntilGrounded(*enemy);
    Hit(*enemy, 5.0f);
    const double landed = StepUntilGrounded(*enemy);  // the death routine starts here
    ASSERT_GT(landed, 0.0);
    Seconds(0.5f);
    pf::FPPause::Set(true);
    pf::Ref<pf::GameObject> object(enemy->gameObject());
    Seconds(3.0f);
    EXPECT_TRUE(object) << "the death routine runs on game time";
    EXPECT_TRUE(Drops().empty());
    pf::FPPause::Set(false);
    const double gone = StepUntilGone(object, 2.0f);
    EXPECT_NEAR(gone - landed, 1.0, kDt + 1e-6);
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(EnemyTest, IdleSquashesEveryHalfSecond) {
    std::vector<int> runs{0};
    float last = enemy->transform().localScale.y;
    for (int i = 0; i < 150; ++i) {
        Frame();
        const glm::vec3 s = enemy->transform().localScale;
        ASSERT_FLOAT_EQ(s.x, 0.01f);
        ASSERT_FLOAT_EQ(s.z, 0.01f);
        ASSERT_TRUE(s.y == 0.01f || s.y == 0.0095f) << s.y;
        if (s.y != last) runs.push_back(0);
        ++runs.back();
        last = s.y;
    }
    ASSERT_GE(runs.size(), 5u);
    // Whole phases between the first and the last: a little over half a second each.
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_TRUE(runs[i] == 25 || runs[i] == 26) << runs[i];
}

// One idle frame, with the roll (and the turn) predicted from the same seed.
TEST_F(EnemyTest, IdleRollsPickTheActionOfTheFrame) {
    enemy->_randMAX = 15;
    pf::CharacterMotor& motor = Motor(*enemy);
    std::set<int> seen;
    for (uint64_t seed = 1; seed < 400 && seen.size() < 4; ++seed) {
        enemy->_state = Enemy000AI::STATE::IDLE;
        motor.inputJump = true;
        motor.inputMoveDirection = {0.6f, 0.0f, 0.8f};
        const glm::quat before = enemy->transform().rotation();
        pf::Random::Seed(seed);
        const int r = pf::Random::Range(0, 15);
        const int turn = r == 2 ? pf::Random::Range(-40, 40) : 0;
        pf::Random::Seed(seed);
        Frame();
        const int kind = r <= 2 ? r : 3;
        SCOPED_TRACE(testing::Message() << "roll " << r);
        seen.insert(kind);
        const glm::quat expected = before * pf::EulerToQuat({0.0f, float(turn), 0.0f});
        EXPECT_NEAR(std::abs(glm::dot(enemy->transform().rotation(), expected)), 1.0f, 1e-5f);
        switch (kind) {
        case 1:
            EXPECT_EQ(enemy->_state, Enemy000AI::STATE::JUMP);
            EXPECT_TRUE(motor.inputJump);
            EXPECT_LT(glm::distance(motor.inputMoveDirection, enemy->transform().forward()), 1e-5f);
            break;
        case 3:
            EXPECT_EQ(enemy->_state, Enemy000AI::STATE::IDLE);
            EXPECT_FALSE(motor.inputJump);
            EXPECT_EQ(motor.inputMoveDirection, glm::vec3(0.0f));
            break;
        default:  // 0: nothing; 2: only the turn
            EXPECT_EQ(enemy->_state, Enemy000AI::STATE::IDLE);
            EXPECT_TRUE(motor.inputJump);
            EXPECT_EQ(motor.inputMoveDirection, glm::vec3(0.6f, 0.0f, 0.8f));
        }
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(EnemyTest, AJumpRollHopsForwardAndLandsInIdle) {
    enemy->_state = Enemy000AI::STATE::JUMP;
    Motor(*enemy).inputJump = true;
    const glm::vec3 start = enemy->transform().position();
    Frame();
    EXPECT_FALSE(Motor(*enemy).IsGrounded());
    ASSERT_GT(StepUntilGrounded(*enemy), 0.0);
    EXPECT_EQ(enemy->_state, Enemy000AI::STATE::IDLE);
    const glm::vec3 moved = enemy->transform().position() - start;
    EXPECT_GT(glm::dot(moved, enemy->transform().forward()), 0.8f);
}

// Every enemy takes its base colours from the first one of the run, whatever its own
// materials say.
TEST_F(EnemyTest, BaseColoursAreFilledOnceForTheWholeRun) {
    ASSERT_TRUE(Enemy000AI::_bkColor);
    const std::vector<glm::vec4> base = *Enemy000AI::_bkColor;
    ASSERT_EQ(base.size(), Colors(*enemy).size());
    pf::GameObject* odd = engine.Instantiate(*enemyTemplate, {6.0f, 0.25f, 0.0f}, glm::quat(1, 0, 0, 0));
    for (auto& m : odd->GetComponent<pf::MeshRenderer>()->materials()) m->color = {0.0f, 1.0f, 0.0f, 1.0f};
    Frame();
    EXPECT_EQ(*Enemy000AI::_bkColor, base);
    EXPECT_EQ(Colors(*odd->GetComponent<Enemy000AI>()), base);
}

} // namespace
