#include <gtest/gtest.h>

#include "net/ClientWorld.h"
#include "net/HostWorld.h"

using namespace net;

namespace {

// A 32 x 16 x 32 world, stone up to y = 4 and air above, and players who speak to
// its host directly, each with a client-side copy fed by what the host sends them.
struct HostFixture : ::testing::Test {
    static BlockGrid Ground() {
        BlockGrid g(32, 16, 32);
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z)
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
    EXPECT_EQ(*clients[2].correction, glm::vec3(16, 5.5f, 16));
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
    for (int i = 0; i < 400; ++i) Send(2, clients[2].MakeMove({16, 5.5f, 16}, 0, 0));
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
    EXPECT_EQ(clients[10].welcome().pos, glm::vec3(16, 5.5f, 16));
}

} // namespace
