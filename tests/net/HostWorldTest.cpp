#include <gtest/gtest.h>

#include <random>

#include <glm/geometric.hpp>

#include "net/ClientWorld.h"
#include "net/HostWorld.h"

using namespace net;

namespace {

// A 32 x 16 x 32 world, stone up to y = 4 and air above, and players who speak to
// its host directly, each with a client-side copy fed by what the host sends them.
struct HostFixture : ::testing::Test {
    int worldSize = 32;
    BlockGrid Ground() const {
        BlockGrid g(worldSize, 16, worldSize);
        for (int x = 0; x < worldSize; ++x)
            for (int z = 0; z < worldSize; ++z)
                for (int y = 0; y <= 4; ++y) g.at(x, y, z) = 2;
        return g;
    }
    HostRules rules;
    std::unique_ptr<HostWorld> host;
    std::map<ClientId, ClientWorld> clients;
    std::map<ClientId, std::vector<Message>> inbox;
    std::vector<DropOrder> drops;
    double now = 10.0;

    void Start(PlayerBook book = {}) {
        host = std::make_unique<HostWorld>(Ground(), 16, rules, std::move(book), glm::vec3(16, 5.5f, 16));
    }
    void Pump() {
        for (Outgoing& o : host->TakeOutgoing()) {
            std::string why;
            std::optional<Message> m = Decode(o.bytes, &why);
            ASSERT_TRUE(m) << why;
            ASSERT_TRUE(clients[o.to].Apply(*m, &why)) << why;
            inbox[o.to].push_back(*m);
        }
        for (DropOrder& d : host->TakeDrops()) drops.push_back(d);
    }
    void Send(ClientId id, const Message& m) {
        host->Receive(id, Encode(m), now);
        Pump();
    }
    void Join(ClientId id, const std::string& name, const std::string& password = "") {
        Send(id, Hello{kProtocolVersion, name, password});
    }
    bool Dropped(ClientId id) const {
        return std::any_of(drops.begin(), drops.end(), [id](const DropOrder& d) { return d.id == id; });
    }
    std::optional<Refuse> RefusalOf(ClientId id) { return clients[id].refused(); }
    template <class T>
    int Count(ClientId id) const {
        auto it = inbox.find(id);
        if (it == inbox.end()) return 0;
        return int(std::count_if(it->second.begin(), it->second.end(), [](const Message& m) { return std::holds_alternative<T>(m); }));
    }
    // Strikes at the pace the claws swing.
    void StrikeTimes(ClientId id, glm::ivec3 cell, int times) {
        for (int i = 0; i < times; ++i) {
            now += 0.3;
            Send(id, clients[id].MakeStrike(cell));
        }
    }
};

TEST_F(HostFixture, AJoiningPlayerGetsTheWholeWorldAndMeetsTheOthers) {
    Start();
    Join(1, "alice");
    Join(2, "bob");
    ASSERT_TRUE(clients[1].ready());
    ASSERT_TRUE(clients[2].ready());
    EXPECT_EQ(clients[2].grid, host->grid());
    EXPECT_EQ(clients[1].welcome().chunkCount, 4u);
    EXPECT_EQ(clients[1].others.at(2).name, "bob");
    EXPECT_EQ(clients[2].others.at(1).name, "alice");
    now += 0.5;
    Send(1, clients[1].MakeMove({17, 5.5f, 16}, 0.5f, 0.0f));
    host->Tick(now);
    Pump();
    EXPECT_EQ(clients[2].others.at(1).pose.pos, glm::vec3(17, 5.5f, 16));
    EXPECT_EQ(host->playerCount(), 2u);
}

TEST_F(HostFixture, AJoinIsRefusedInPlainWords) {
    rules.password = "secret";
    rules.maxPlayers = 2;
    Start();
    Join(1, "alice", "secret");
    Join(2, "bob", "secret");
    struct Case {
        Hello hello;
        RefuseCode code;
    };
    const Case cases[] = {
        {{kProtocolVersion + 1, "carol", "secret"}, RefuseCode::WrongVersion},
        {{1, "carol", "secret"}, RefuseCode::WrongVersion},  // a game from before the shared creatures
        {{kProtocolVersion, "", "secret"}, RefuseCode::BadName},
        {{kProtocolVersion, std::string(17, 'c'), "secret"}, RefuseCode::BadName},
        {{kProtocolVersion, "ca\x01rol", "secret"}, RefuseCode::BadName},
        {{kProtocolVersion, " carol", "secret"}, RefuseCode::BadName},
        {{kProtocolVersion, "carol", "secreT"}, RefuseCode::WrongPassword},
        {{kProtocolVersion, "carol", ""}, RefuseCode::WrongPassword},
        {{kProtocolVersion, "carol", "secret"}, RefuseCode::Full},
    };
    ClientId id = 10;
    for (const Case& c : cases) {
        Send(++id, c.hello);
        ASSERT_TRUE(RefusalOf(id)) << c.hello.name;
        EXPECT_EQ(RefusalOf(id)->code, c.code) << c.hello.name;
        EXPECT_FALSE(RefusalOf(id)->text.empty());
        EXPECT_TRUE(Dropped(id));
        EXPECT_FALSE(clients[id].welcomed());
    }
    host->Disconnect(2, "left");
    Send(40, Hello{kProtocolVersion, "alice", "secret"});
    EXPECT_EQ(RefusalOf(40)->code, RefuseCode::NameTaken);
    EXPECT_EQ(host->playerCount(), 1u);
}

TEST_F(HostFixture, SixStrikesBreakACellForEveryoneAndTheFirstToReachTheDropTakesIt) {
    Start();
    Join(1, "alice");
    Join(2, "bob");
    const glm::ivec3 cell{17, 4, 16};
    StrikeTimes(1, cell, 5);
    EXPECT_EQ(host->grid().at(17, 4, 16), 2);
    EXPECT_EQ(Count<Crack>(2), 3);  // stages 0, 1 and 2, seen by the other player too
    StrikeTimes(1, cell, 1);
    EXPECT_EQ(host->grid().at(17, 4, 16), 0);
    EXPECT_EQ(clients[2].grid.at(17, 4, 16), 0);
    ASSERT_EQ(clients[2].drops.size(), 1u);
    // Bob walks over and picks it up; alice's copy sees it gone.
    now += 1.0;
    Send(2, clients[2].MakeMove({17, 4.5f, 16}, 0, 0));
    EXPECT_TRUE(clients[1].drops.empty());
    EXPECT_EQ(clients[2].inventory.slots[0], (Slot{2, 1}));
    EXPECT_EQ(clients[1].inventory.slots[0], (Slot{}));
    EXPECT_TRUE(host->changed());
}

TEST_F(HostFixture, EditsAndMovesBeyondTheRulesAreRefusedAndCorrected) {
    Start();
    Join(1, "alice");
    Join(2, "bob");
    // Out of reach, too fast after another, and not stone.
    now += 1;
    Send(1, clients[1].MakeStrike({2, 4, 2}));
    StrikeTimes(1, {17, 4, 16}, 1);
    Send(1, clients[1].MakeStrike({17, 4, 16}));  // the same instant
    Send(1, clients[1].PredictPlace({16, 8, 18}, 6));
    EXPECT_EQ(clients[1].grid.at(16, 8, 18), 0) << "a refused place is undone on the player's copy";
    now += 1;
    Send(1, Place{900, -5, 4, 3, 2});  // outside the world: refused, nothing to put back
    EXPECT_FALSE(Dropped(1));
    now += 1;
    Send(1, clients[1].PredictPlace({16, 5, 16}, 2));  // inside alice herself
    EXPECT_EQ(host->grid().at(16, 5, 16), 0);
    EXPECT_EQ(clients[1].grid.at(16, 5, 16), 0);
    now += 1;
    Send(1, clients[1].PredictPlace({16, 6, 18}, 2));  // allowed
    EXPECT_EQ(clients[2].grid.at(16, 6, 18), 2);
    // A jump across the world is put back where it came from.
    now += 0.05;
    Send(2, clients[2].MakeMove({30, 5.5f, 30}, 0, 0));
    ASSERT_TRUE(clients[2].correction);
    EXPECT_EQ(*clients[2].correction, clients[2].welcome().pos);
    // Walking pace is fine, even when the moves arrive bunched after a delay.
    now += 1.0;
    for (int i = 1; i <= 10; ++i) Send(1, clients[1].MakeMove({16.0f + 0.4f * float(i), 5.5f, 16}, 0, 0));
    EXPECT_EQ(Count<Correct>(1), 0);
    EXPECT_FALSE(Dropped(1));
    EXPECT_EQ(clients[1].grid, host->grid());
    EXPECT_EQ(clients[2].grid, host->grid());
}

TEST_F(HostFixture, APlayerWhoKeepsBreakingTheRulesOrFloodsOrSendsGarbageIsDroppedAlone) {
    rules.refusalsBeforeDrop = 5;
    Start();
    Join(1, "cheat");
    Join(2, "flood");
    Join(3, "garbage");
    Join(4, "early");
    Join(5, "fine");
    for (int i = 0; i < 6; ++i) {
        now += 0.3;
        Send(1, clients[1].MakeStrike({0, 0, 0}));
    }
    for (int i = 0; i < 400; ++i) Send(2, clients[2].MakeMove(clients[2].welcome().pos, 0, 0));
    host->Receive(3, std::vector<uint8_t>{0xff, 0, 1}, now);
    Pump();
    Send(6, Move{});  // no hello first
    Send(7, Welcome{});  // not a joined player's to send either
    Send(5, Welcome{});
    EXPECT_EQ(RefusalOf(1)->code, RefuseCode::Cheat);
    EXPECT_EQ(RefusalOf(2)->code, RefuseCode::Flood);
    EXPECT_EQ(RefusalOf(3)->code, RefuseCode::Malformed);
    EXPECT_EQ(RefusalOf(6)->code, RefuseCode::Malformed);
    EXPECT_EQ(RefusalOf(5)->code, RefuseCode::Malformed);
    EXPECT_FALSE(Dropped(4));
    EXPECT_EQ(host->playerCount(), 1u);
    EXPECT_EQ(clients[4].others.size(), 0u) << "everyone else left in the others' eyes";
    // Messages still on the wire from a dropped player are ignored.
    Send(1, clients[1].MakeStrike({16, 4, 16}));
    EXPECT_EQ(host->playerCount(), 1u);
}

TEST_F(HostFixture, APlayerWhoComesBackFindsTheirPlaceAndInventory) {
    Start();
    Join(1, "alice");
    StrikeTimes(1, {17, 4, 16}, 6);
    now += 1;
    Send(1, clients[1].MakeMove({17, 4.5f, 16}, 1.25f, -0.5f));
    ASSERT_EQ(clients[1].inventory.slots[0], (Slot{2, 1}));
    host->Disconnect(1, "left");
    // Through the player file, as after a host restart.
    PlayerBook book;
    std::string why;
    ASSERT_TRUE(book.Decode(host->Book().Encode(), &why)) << why;
    Start(book);
    Join(9, "alice");
    EXPECT_EQ(clients[9].welcome().pos, glm::vec3(17, 4.5f, 16));
    EXPECT_EQ(clients[9].welcome().yaw, 1.25f);
    EXPECT_EQ(clients[9].inventory.slots[0], (Slot{2, 1}));
    Join(10, "newcomer");
    EXPECT_EQ(clients[10].welcome().pos, glm::vec3(19, 5.5f, 16)) << "alice stands at the spawn";
}

// A player the host does not know starts at the spawn, or beside it when another
// stands there: on the ground, with room for the body, never in another's.
TEST_F(HostFixture, ANewcomerStandsWhereNoOtherPlayerStands) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> standing;  // players joined before, each moved here
        std::vector<glm::ivec3> rock;     // cells filled before the join
        std::vector<glm::ivec3> dug;      // ground cells taken away
        glm::vec3 expected;
    };
    const glm::vec3 spawn(16, 5.5f, 16);
    const Case cases[] = {
        {"alone", {}, {}, {}, spawn},
        {"one at the spawn", {spawn}, {}, {}, {19, 5.5f, 16}},
        {"several", {spawn, {19, 5.5f, 16}, {13, 5.5f, 16}}, {}, {}, {16, 5.5f, 13}},
        {"the spawn left", {{22, 5.5f, 22}}, {}, {}, spawn},
        {"a step off the spawn is still on it", {{16.8f, 5.5f, 16.6f}}, {}, {}, {19, 5.5f, 16}},
        {"rock taller than a player in the way", {spawn}, {{19, 5, 16}, {19, 6, 16}, {19, 7, 16}}, {}, {13, 5.5f, 16}},
        {"no ground", {spawn}, {}, {{19, 4, 16}, {19, 3, 16}, {19, 2, 16}}, {13, 5.5f, 16}},
        {"a step up", {spawn}, {{19, 5, 16}}, {}, {19, 6.5f, 16}},
        {"a step down", {spawn}, {}, {{19, 4, 16}}, {19, 4.5f, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clients.clear(), inbox.clear(), drops.clear();
        BlockGrid g = Ground();
        for (glm::ivec3 r : c.rock) g.at(r.x, r.y, r.z) = 2;
        for (glm::ivec3 d : c.dug) g.at(d.x, d.y, d.z) = 0;
        // The others stand where the host's book has them, joined before the newcomer.
        PlayerBook book;
        for (size_t i = 0; i < c.standing.size(); ++i) book.Put("p" + std::to_string(i), PlayerRecord{c.standing[i], 0, 0, {}});
        host = std::make_unique<HostWorld>(g, 16, rules, book, spawn);
        for (size_t i = 0; i < c.standing.size(); ++i) Join(ClientId(i + 1), "p" + std::to_string(i));
        Join(99, "newcomer");
        ASSERT_TRUE(clients[99].ready());
        EXPECT_EQ(clients[99].welcome().pos, c.expected);
    }
    // Joined one after another, nobody moving: each at a place of their own, the
    // same places every time.
    clients.clear(), inbox.clear(), drops.clear();
    Start();
    const glm::vec3 expected[] = {spawn, {19, 5.5f, 16}, {13, 5.5f, 16}, {16, 5.5f, 13}, {16, 5.5f, 19}, {19, 5.5f, 13}};
    for (ClientId id = 1; id <= 6; ++id) {
        Join(id, "p" + std::to_string(id));
        EXPECT_EQ(clients[id].welcome().pos, expected[id - 1]) << id;
    }
    // A respawn brings each back to their own place, not the spawn.
    now += 0.5;
    Send(2, clients[2].MakeRespawn());
    EXPECT_EQ(host->Book().Find("p2")->pos, expected[1]);
}

// Strikes sent at a steady pace, each delayed on its way by a link's jitter; one
// message cannot overtake another (one connection), so arrivals bunch and stretch.
struct JitteredStrikes {
    double sendEvery = 0.2, delayFrom = 0.1, delayTo = 0.2;
};

TEST_F(HostFixture, TheStrikeRateIsThePaceOverTimeSoJitterDropsNoHonestPlayerButACheatIsStillDropped) {
    struct Case {
        const char* who;
        JitteredStrikes strikes;
        bool dropped;
    };
    const Case cases[] = {
        {"honest, 150 +- 50 ms each way", {0.2, 0.1, 0.2}, false},
        {"honest, a bad link", {0.2, 0.0, 0.6}, false},
        {"cheat, four times the claws' pace", {0.05, 0.1, 0.2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        clients.clear(), inbox.clear(), drops.clear();
        Start();
        Join(1, "p");
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> delay(c.strikes.delayFrom, c.strikes.delayTo);
        const double sent0 = now;
        double arrived = now;
        int strikes = 0;
        // 45 cells in reach, six strikes each: every strike the host takes counts.
        for (int x = 12; x <= 20 && !Dropped(1); ++x)
            for (int z = 14; z <= 18 && !Dropped(1); ++z)
                for (int i = 0; i < 6 && !Dropped(1); ++i) {
                    arrived = std::max(arrived, sent0 + c.strikes.sendEvery * strikes++ + delay(rng));
                    host->Receive(1, Encode(clients[1].MakeStrike({x, 4, z})), now = arrived);
                    Pump();
                }
        EXPECT_EQ(Dropped(1), c.dropped);
        if (c.dropped) {
            EXPECT_EQ(RefusalOf(1)->code, RefuseCode::Cheat);
            EXPECT_LT(strikes, 80) << "dropped within a few seconds";
            continue;
        }
        int broken = 0;
        for (int x = 12; x <= 20; ++x)
            for (int z = 14; z <= 18; ++z) broken += host->grid().at(x, 4, z) == 0;
        EXPECT_EQ(broken, 45) << "no honest strike refused";
    }
}

TEST_F(HostFixture, AnOddRefusalFadesSoItNeverAddsUpToADrop) {
    rules.refusalsBeforeDrop = 5;
    Start();
    Join(1, "far");
    for (int i = 0; i < 40; ++i) {  // one strike out of reach every 6 s, for 4 minutes
        now += 6;
        Send(1, clients[1].MakeStrike({0, 4, 0}));
    }
    EXPECT_FALSE(Dropped(1));
    for (int i = 0; i < 6; ++i) {  // but a run of them still drops the player
        now += 0.3;
        Send(1, clients[1].MakeStrike({0, 4, 0}));
    }
    EXPECT_TRUE(Dropped(1));
}

TEST_F(HostFixture, ARespawnIsTheHostsToDecideSoTheWalkFromTheStartIsNoCheat) {
    Start();
    Join(1, "alice");
    const glm::vec3 start = clients[1].welcome().pos;
    for (int i = 1; i <= 30; ++i) {  // 15 units away at walking pace: more than a second's leap
        now += 0.1;
        Send(1, clients[1].MakeMove(start + glm::vec3(0.5f * float(i), 0, 0), 0, 0));
    }
    ASSERT_EQ(Count<Correct>(1), 0);
    // Health ran out: the game puts its player at the start, tells the host, walks on.
    now += 0.05;
    Send(1, clients[1].MakeRespawn());
    for (int i = 1; i <= 4; ++i) {
        now += 0.1;
        Send(1, clients[1].MakeMove(start + glm::vec3(0, 0, 0.5f * float(i)), 0, 0));
    }
    EXPECT_EQ(Count<Correct>(1), 0) << "the moves from the start were taken";
    EXPECT_EQ(host->Book().Find("alice")->pos, start + glm::vec3(0, 0, 2.0f));
    // A respawn is no free teleport: one right after another is refused and put back.
    now += 0.1;
    Send(1, clients[1].MakeRespawn());
    ASSERT_EQ(Count<Correct>(1), 1);
    EXPECT_EQ(*clients[1].correction, start + glm::vec3(0, 0, 2.0f));
    EXPECT_FALSE(Dropped(1));
}

// The host's creatures, seen alike by every player.
struct CreatureFixture : HostFixture {
    void Tick(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            now += 0.05;
            host->Tick(now);
            Pump();
        }
    }
    std::optional<CreatureAdd> FirstOfKind(ClientId id, CreatureKind kind) {
        for (const auto& [cid, c] : clients[id].creatures)
            if (c.kind == kind) return c;
        return std::nullopt;
    }
    template <class T, class F>
    int CountWhere(ClientId id, F&& f) const {
        int n = 0;
        for (const Message& m : inbox.at(id))
            if (const T* t = std::get_if<T>(&m); t && f(*t)) ++n;
        return n;
    }
};

TEST_F(CreatureFixture, TheSpawnersEnemiesAreTheSameForEveryoneAndOnePlayersKillIsSeenByAll) {
    rules.creatures.removeDistance = 4;  // new ones within 2 units: in reach at once
    Start();
    Join(1, "alice");
    Join(2, "bob");
    Tick(3.2);
    ASSERT_EQ(clients[1].creatures.size(), 2u) << "one for each player in the first pass";
    for (const auto& [id, c] : clients[1].creatures) {
        ASSERT_TRUE(clients[2].creatures.count(id));
        EXPECT_EQ(clients[2].creatures.at(id).kind, CreatureKind::Enemy);
    }
    Tick(2.0);  // they fall to the ground
    for (const auto& [id, c] : clients[1].creatures) {
        EXPECT_NEAR(c.pos.y, 4.75f, 1.1f) << "on the ground or hopping over it";
        EXPECT_NEAR(glm::length(c.pos - clients[2].creatures.at(id).pos), 0.0f, 1.0f / 32);
    }
    const uint32_t prey = clients[1].creatures.begin()->first;
    // Out of reach, the host takes no hit; in reach one hit of the claws kills.
    Send(1, clients[1].MakeMove(clients[1].welcome().pos + glm::vec3(0.3f, 0, 0), 0, 0));
    const size_t before = inbox[2].size();
    host->Receive(1, Encode(Hit{99, 12345}), now);  // no such creature
    Pump();
    EXPECT_EQ(inbox[2].size(), before);
    now += 0.3;
    Send(1, clients[1].MakeHit(prey));
    EXPECT_EQ(CountWhere<CreatureHurt>(2, [&](const CreatureHurt& h) { return h.id == prey && h.health < 0 && h.byPlayer == 1; }), 1);
    EXPECT_LT(clients[2].creatures.at(prey).health, 0.0f);
    now += 0.3;
    Send(2, clients[2].MakeHit(prey));  // a dying enemy takes no more
    EXPECT_EQ(CountWhere<CreatureHurt>(1, [&](const CreatureHurt& h) { return h.id == prey; }), 1);
    Tick(2.0);  // lands, lies a second, and leaves meat
    EXPECT_FALSE(clients[1].creatures.count(prey));
    EXPECT_FALSE(clients[2].creatures.count(prey));
    EXPECT_EQ(CountWhere<CreatureGone>(2, [&](const CreatureGone& g) { return g.id == prey && g.died; }), 1);
    EXPECT_EQ(CountWhere<DropAdd>(2, [](const DropAdd& d) { return d.item == HostCreatures::kMeatItem; }), 1);
    EXPECT_EQ(host->creatures().killed(), 1u);
    // A player joining now meets the same creatures.
    Join(3, "carol");
    EXPECT_EQ(clients[3].creatures.size(), clients[1].creatures.size());
    for (const auto& [id, c] : clients[1].creatures) EXPECT_TRUE(clients[3].creatures.count(id));
}

TEST_F(CreatureFixture, TheBossIsTheHostsItsDefeatReachesEveryPlayerAndANewOneComesLater) {
    rules.creatures.spawner = false;
    rules.creatures.bossFloor = glm::vec3(19, 4.5f, 16);
    Start();
    Join(1, "alice");
    Join(2, "bob");
    Tick(0.1);
    std::optional<CreatureAdd> boss = FirstOfKind(2, CreatureKind::Boss);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->health, 50.0f);
    for (int i = 0; i < 9; ++i) {
        now += 0.3;
        Send(1 + i % 2, clients[1 + i % 2].MakeHit(boss->id));
    }
    EXPECT_EQ(clients[1].creatures.at(boss->id).health, 5.0f);
    now += 0.3;
    Send(2, clients[2].MakeHit(boss->id));
    EXPECT_EQ(clients[1].creatures.at(boss->id).health, 0.0f) << "beaten: every player's stage clears";
    Tick(2.1);
    EXPECT_EQ(CountWhere<CreatureGone>(1, [&](const CreatureGone& g) { return g.id == boss->id && g.died; }), 1);
    EXPECT_FALSE(FirstOfKind(1, CreatureKind::Boss));
    Tick(rules.creatures.bossReturnSeconds);
    std::optional<CreatureAdd> next = FirstOfKind(1, CreatureKind::Boss);
    ASSERT_TRUE(next);
    EXPECT_NE(next->id, boss->id);
    EXPECT_EQ(next->health, 50.0f);
    EXPECT_EQ(host->creatures().killed(), 1u);
}

TEST_F(CreatureFixture, APlayerHearsOnlyOfTheMovesOfCreaturesNearThem) {
    worldSize = 128;
    rules.creatures.spawner = false;
    rules.creatures.bossFloor = glm::vec3(120, 4.5f, 120);
    PlayerBook book;
    book.Put("bob", PlayerRecord{{114, 5.5f, 120}, 0, 0, {}});  // in the boss's sight: it turns to him
    Start(book);
    Join(1, "alice");  // at the spawn, 147 units off
    Join(2, "bob");
    Tick(2.0);
    EXPECT_EQ(Count<CreatureMoves>(1), 0);
    EXPECT_GT(Count<CreatureMoves>(2), 0);
    const uint32_t boss = FirstOfKind(2, CreatureKind::Boss)->id;
    EXPECT_NEAR(clients[2].creatures.at(boss).yaw, 270.0f, 2.0f) << "facing bob, to -x";
    EXPECT_EQ(clients[1].creatures.at(boss).yaw, 0.0f) << "as alice was told when she joined";
}

} // namespace
