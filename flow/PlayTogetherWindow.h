#pragma once
// The title's "Play together" window: join a host by its address (HOST:PORT), under
// a name and with the host's password if it has one, or host one of the player's own
// slots for others to join. What it checks itself it says in plain words under the
// buttons; what the host says (full, wrong password...) the title shows after the
// join. The last address, name and port are kept in the settings store (the
// password never is).
#include <functional>
#include <string>

#include "platform/engine/ComponentT.h"

namespace pf {
class Label;
class TextField;
} // namespace pf

struct JoinChoice {
    std::string host;
    uint16_t port = 0;
    std::string name;
    std::string password;
};

class PlayTogetherWindow : public pf::ComponentT<PlayTogetherWindow> {
public:
    static constexpr const char* kAddressKey = "net.lastAddress";
    static constexpr const char* kNameKey = "net.lastName";
    static constexpr const char* kHostPortKey = "net.hostPort";
    static constexpr uint16_t kDefaultPort = 41000;

    pf::TextField* address = nullptr;
    pf::TextField* name = nullptr;
    pf::TextField* password = nullptr;
    pf::TextField* hostPort = nullptr;
    pf::Label* status = nullptr;
    // What the scene wires in, each false with `why` in plain words when it cannot:
    // keep the join for the play scene, and start hosting slot N and keep the join
    // of this game into it. The window then goes into play.
    std::function<bool(const JoinChoice&, std::string* why)> join;
    std::function<bool(int slot, const JoinChoice&, std::string* why)> host;

    void OnEnable() override;
    void OnJoin();
    void OnHost(int slot);

private:
    bool ReadName(JoinChoice* choice);
    void Say(const std::string& words);
    void Play();
};
