#pragma once
// The game's join of a host, kept across scenes: the play scene asks it whether to
// take its world from a host, and when the host refuses the player or the connection
// goes, the title shows why in plain words until the player clicks it away.
#include <optional>
#include <string>

#include "net/play/JoinRequest.h"
#include "platform/engine/ComponentT.h"

namespace pf {
class Engine;
}

namespace net {

class NetSession : public pf::ComponentT<NetSession> {
public:
    // The lasting object carrying the session (made on the first join), given this join.
    static NetSession* Make(pf::Engine& engine, JoinRequest request);
    // The session's request once: the first play scene joins, a later one from the
    // title plays alone.
    std::optional<JoinRequest> TakeJoin();
    // The play scene left the host's world for this reason; the title shows it.
    void Ended(const std::string& words);

    void OnGUI() override;

private:
    std::optional<JoinRequest> request_;
    std::string message_;
};

} // namespace net
