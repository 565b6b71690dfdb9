// Arbitrary bytes as what a player or a host may send. The decoder must take only
// whole, well-formed messages, and a message it takes must encode back to exactly the
// same bytes (one layout each way). Then the same bytes, split where the first byte
// says, go to a host as a stream of messages from two players, and to a player's copy
// of the world: neither may crash, and the host's world stays a world of block kinds.
// The host has creatures about (a boss and the spawner's enemies, ids from 1) for the
// players' hits, and whatever it sends its players, their copies of the world take:
// a host never sends what its own players would call broken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "net/ClientWorld.h"
#include "net/HostWorld.h"
#include "net/NetProtocol.h"
#include "platform/engine/Log.h"
#include "world/BlockKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::Log::SetEcho(false);
    pf::Log::SetMaxKept(16);
    std::span<const uint8_t> bytes(data, size);
    std::string why;
    if (std::optional<net::Message> m = net::Decode(bytes, &why)) {
        FUZZ_CHECK(net::Encode(*m) == std::vector<uint8_t>(data, data + size));
        net::ClientWorld client;
        client.Apply(*m, &why);
    } else {
        FUZZ_CHECK(!why.empty());
    }
    if (size < 2) return 0;
    // A tiny world and two players who have joined, then the rest as messages whose
    // lengths are the bytes' own first bytes.
    BlockGrid grid(8, 8, 8);
    for (size_t i = 0; i < grid.cells.size(); ++i) grid.cells[i] = uint8_t(i % 3);
    net::HostRules rules;
    rules.creatures.bossFloor = glm::vec3(4, 4.5f, 5);
    rules.creatures.removeDistance = 6;
    rules.creatures.passSeconds = 0.2;
    net::HostWorld host(grid, 4, rules, net::PlayerBook{}, glm::vec3(4, 4, 4));
    net::ClientWorld players[2];
    auto deliver = [&] {
        for (const net::Outgoing& o : host.TakeOutgoing()) {
            std::string broken;
            std::optional<net::Message> m = net::Decode(o.bytes, &broken);
            FUZZ_CHECK(m);
            FUZZ_CHECK(o.to == 1 || o.to == 2);
            const bool taken = players[o.to - 1].Apply(*m, &broken);
            if (!taken) std::fprintf(stderr, "a player calls the host's message broken: %s\n", broken.c_str());
            FUZZ_CHECK(taken);
        }
    };
    host.Receive(1, net::Encode(net::Hello{net::kProtocolVersion, "a", ""}), 0.0);
    host.Receive(2, net::Encode(net::Hello{net::kProtocolVersion, "b", ""}), 0.0);
    double now = 0;
    for (int i = 0; i < 8; ++i) host.Tick(now += 0.05);  // the boss and the first enemies
    deliver();
    for (size_t at = 0; at < size;) {
        const size_t n = std::min<size_t>(size - at - 1, data[at] % 32);
        host.Receive(net::ClientId(1 + (data[at] & 32 ? 1 : 0)), bytes.subspan(at + 1, n), now += 0.05);
        host.Tick(now);
        deliver();
        at += 1 + n;
    }
    for (uint8_t c : host.grid().cells) FUZZ_CHECK(IsBlockKindId(c));
    FUZZ_CHECK(host.creatures().count() <= net::kMaxCreatures);
    return 0;
}
