// Hosting from the title: the host runs beside the game, which joins it over loopback.
#include "net/play/HostBeside.h"
#include "scenes/SceneNetPlay.h"

bool HostFromTitle(pf::Engine& e, int slot, const JoinChoice& c, std::string* why) {
    if (!net::HostBeside::Start(e, slot, c.port, c.password, why)) return false;
    return KeepJoinForPlay(e, "127.0.0.1", c.port, c.name, c.password);
}
