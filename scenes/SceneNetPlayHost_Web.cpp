// The page cannot serve others (a host is a desktop's): hosting from the title says so.
#include "scenes/SceneNetPlay.h"

bool HostFromTitle(pf::Engine&, int, const JoinChoice&, std::string* why) {
    *why = "The game in the browser cannot host.";
    return false;
}
