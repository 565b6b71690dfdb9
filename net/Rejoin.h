#pragma once
// A player's rule for a link to the host that stalls or goes, the game's and the
// bot's. Stalled: the host, which sends every player the poses 20 times a second,
// has been silent for kStallSeconds; the player then sends nothing (holds still), so
// a link that heals carries no backlog of moves and edits that the host's rules
// would refuse. Lost: the connection ended; joins are tried again, the waits between
// them growing from kFirstWait to kLongestWait, until `giveUpSeconds` have passed.
#include "net/NetProtocol.h"

namespace net {

class Rejoin {
public:
    static constexpr double kStallSeconds = 0.5;
    static constexpr double kFirstWait = 0.25;
    static constexpr double kLongestWait = 1.0;

    explicit Rejoin(double giveUpSeconds) : giveUp_(giveUpSeconds) {}

    static bool Stalled(double silentSeconds) { return silentSeconds > kStallSeconds; }
    // A refusal a later join may get past: the host closing (it restarts), or the
    // name taken by this player's own connection the host has not yet seen go.
    static bool Passing(RefuseCode code) { return code == RefuseCode::HostClosing || code == RefuseCode::NameTaken; }

    // The connection ended at `now` (seconds of any steady clock).
    void Lost(double now);
    bool lost() const { return lost_; }
    double lostFor(double now) const { return lost_ ? now - lostAt_ : 0.0; }
    // The wait before the next try, longer each time.
    double NextWait();
    // Time for the next try at `now`: true once per wait.
    bool Due(double now);
    bool GaveUp(double now) const { return lost_ && now - lostAt_ > giveUp_; }
    double giveUpSeconds() const { return giveUp_; }
    // In again: the next loss starts from the first wait.
    void Back();

private:
    double giveUp_;
    bool lost_ = false;
    double lostAt_ = 0, nextTry_ = 0, wait_ = kFirstWait;
};

} // namespace net
