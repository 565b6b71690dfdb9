// The host's transport through real WebSocket connections on loopback: what a hostile
// connection can try beyond the world's own rules, and that the others play on.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include <boost/asio.hpp>

#include "net/ClientWorld.h"
#include "net/HostWorld.h"
#include "net/WsClient.h"
#include "net/WsHost.h"

using namespace net;

namespace {

// Runs the host and its clients in one process on a single io_context, so nothing moves until
// RunUntil pumps the loop. A test may change the limits first, then calls Start, then Connect for
// each player. A client's callbacks write into its Player entry, and the conditions given to
// RunUntil read those entries or the host's world.
struct Player {
    std::unique_ptr<WsClient> ws;
    ClientWorld world;
    bool open = false, closed = false;
    std::string why;
};

struct WsHostFixture : ::testing::Test {
    boost::asio::io_context io;
    HostLimits limits;
    std::unique_ptr<HostWorld> world;
    std::unique_ptr<WsHost> host;
    // The callbacks of Connect keep a reference to an entry, which holds because a std::map does
    // not move its nodes on insertion. Being declared last, the players are destroyed before the
    // host, the world and the loop.
    std::map<std::string, Player> players;

    void Start() {
        BlockGrid g(32, 16, 32);
        world = std::make_unique<HostWorld>(g, 16, HostRules{}, PlayerBook{}, glm::vec3(16, 2, 16));
        // The limits go in here, so a test that wants others sets them before Start.
        host = std::make_unique<WsHost>(io, *world, limits);
        std::string error;
        // Port 0 lets the system pick a free one; Connect asks the host which it was.
        ASSERT_TRUE(host->Listen("127.0.0.1", 0, &error)) << error;
    }
    Player& Connect(const std::string& name, bool hello = true) {
        Player& p = players[name];
        p.ws = std::make_unique<WsClient>(io);
        p.ws->Connect("127.0.0.1", host->port(),
                      [&p, name, hello] {
                          p.open = true;
                          // Without a hello the WebSocket opens but the player never asks to join.
                          if (hello) p.ws->Send(Encode(Hello{kProtocolVersion, name, ""}));
                      },
                      [&p](std::span<const uint8_t> b) {
                          std::string why;
                          if (auto m = Decode(b, &why)) p.world.Apply(*m, &why);
                      },
                      [&p](const std::string& why) { p.closed = true, p.why = why; });
        return p;
    }
    // Runs the loop until `done` or 10 s have passed.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) io.run_for(std::chrono::milliseconds(10));
        // Asked once more, so that what arrived in the last slice still counts.
        return done();
    }
};

TEST_F(WsHostFixture, TwoPlayersJoinAndSeeEachOthersEdits) {
    Start();
    Player& a = Connect("alice");
    Player& b = Connect("bob");
    ASSERT_TRUE(RunUntil([&] { return a.world.ready() && b.world.ready() && a.world.others.size() == 1; }));
    a.ws->Send(Encode(a.world.PredictPlace({16, 1, 17}, 2)));
    // Bob's grid changes only through messages his connection delivers, so this covers the way
    // from Alice over the host to him.
    ASSERT_TRUE(RunUntil([&] { return b.world.grid.at(16, 1, 17) == 2; }));
    b.ws->Close();
    ASSERT_TRUE(RunUntil([&] { return a.world.others.empty() && b.closed; }));
    EXPECT_EQ(world->playerCount(), 1u);
}

TEST_F(WsHostFixture, OversizedMessagesSilentConnectionsAndFloodsOfConnectionsAreCutOff) {
    limits.perAddress = 4;
    limits.helloSeconds = 0.5;
    Start();
    Player& good = Connect("good");
    ASSERT_TRUE(RunUntil([&] { return good.world.ready(); }));
    Player& big = Connect("big");
    ASSERT_TRUE(RunUntil([&] { return big.world.ready(); }));
    big.ws->Send(std::vector<uint8_t>(kMaxMessageBytes + 1000, uint8_t(MsgType::Move)));
    Player& silent = Connect("silent", false);
    ASSERT_TRUE(RunUntil([&] { return big.closed && silent.closed; }));
    EXPECT_TRUE(silent.open) << "the WebSocket opened, and then no hello came";
    // One address may hold only so many connections; the first player stays.
    for (int i = 0; i < 6; ++i) Connect("extra" + std::to_string(i), false);
    // The first player holds one of the four places, so at most three of these fit at a time.
    // Those that get in send no hello and run into the half second, so all six end closed.
    ASSERT_TRUE(RunUntil([&] {
        int closed = 0;
        for (int i = 0; i < 6; ++i) closed += players["extra" + std::to_string(i)].closed;
        return closed == 6;
    }));
    EXPECT_FALSE(good.closed);
    good.ws->Send(Encode(good.world.PredictPlace({16, 1, 17}, 2)));
    ASSERT_TRUE(RunUntil([&] { return world->grid().at(16, 1, 17) == 2; }));
    EXPECT_EQ(world->playerCount(), 1u);
}

} // namespace
