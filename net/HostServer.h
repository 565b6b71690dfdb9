#pragma once
// A host serving one save slot: the world's rules (HostWorld) on a WebSocket server
// (WsHost), ticking every 50 ms, saving the slot every `autosave` seconds of a
// changed world and when it stops. One thread runs it all (Serve, until Stop's
// farewell is over); Stop may be called from any thread. The host tool runs it on
// its main thread; the game runs one beside itself on a thread of its own.
//
// At its end it logs its figures: the time each tick period took for players'
// messages and the tick (p50/p99, all periods and those with no join), and the
// traffic per player, and how many creatures it made and how many players beat.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "net/HostSlot.h"

namespace net {

struct HostOptions {
    std::string dataDir, address = "0.0.0.0", password;
    int slot = 0, port = 0, maxPlayers = 8, autosave = 120;
    int perAddress = 8;  // connections from one address (players behind one router)
    uint32_t creatureSeed = 1;
    int bossHealth = 50;
    // Where the boss's feet stand; the iron floor of the shrine every new world has
    // when not given (a world without the shrine, a test).
    std::optional<glm::vec3> bossAt;
};

class HostServer {
public:
    HostServer(const HostOptions& options, HostSlotContent content);
    ~HostServer();

    // Binds; logs "listening on ADDRESS:P". False with `error` when it cannot.
    bool Listen(std::string* error);
    uint16_t port() const;
    // Runs until a Stop is over. False when the last save failed.
    bool Serve();
    // Stops taking players, saves the slot, tells every player the host is closing and
    // gives them half a second to hear it; `why` goes into the log ("SIGTERM").
    void Stop(const std::string& why);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace net
