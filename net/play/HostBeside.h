#pragma once
// This game hosting one of its slots for others beside its own play. The host
// (HostServer) runs on a thread of its own in the game's data folder, under the folder
// lock the game holds already (it takes none of its own: the game's covers it), and
// the game joins it over loopback as any player does: the slot is the host's while it
// runs, and the game keeps no save of its own of it meanwhile. It stops, saving the
// slot, when the player's play in its world ends (back on the title, or at the
// ending) and at the game's end.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/ComponentT.h"

namespace pf {
class Engine;
}

namespace net {

class HostServer;

class HostBeside : public pf::ComponentT<HostBeside> {
public:
    // Hosts slot `slot` of the data folder on every address at `port`; null, with
    // `why` in plain words, when the slot has no world yet or the port is taken.
    static HostBeside* Start(pf::Engine& engine, int slot, uint16_t port, const std::string& password, std::string* why);

    HostBeside();
    HostBeside(const HostBeside&);
    ~HostBeside() override;

    void Update() override;
    void OnDestroy() override;

private:
    void Stop();

    std::unique_ptr<HostServer> server_;
    std::thread thread_;
    bool seenPlay_ = false;
};

} // namespace net
