#pragma once
// The play scene in a host's world. It sits on the world's object after G_World:
// when it starts it connects and waits for the welcome and every chunk, puts them
// into G_World (the chunk streaming builds the view from there) and the player where
// the host says. Then, every frame, it hands the host's messages to the scene (cells
// through the terrain editor, corrections, other players, drops, the inventory) and
// sends the player's moves (about 20 a second), strikes and places. A refusal ends the
// play with a plain message on the title. A connection that stalls or goes does not:
// the player plays on in what the game has and a small mark says "reconnecting"; the
// player sends nothing meanwhile (edits made then go back to the host's cells), joins
// are tried again for kGiveUpSeconds, and once the host has sent its world again the
// game shows every cell that changed and stands the player where the host says.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "net/ClientWorld.h"
#include "net/Rejoin.h"
#include "net/WsClient.h"
#include "net/play/JoinRequest.h"
#include "net/play/NetCreature.h"
#include "net/play/NetWorldView.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "world/TerrainEditSink.h"

namespace net {

class NetPlay : public pf::ComponentT<NetPlay>, public TerrainEditSink {
public:
    static constexpr double kMoveSeconds = 0.05;
    static constexpr double kJoinSeconds = 10.0;  // the longest wait for the world
    static constexpr double kSettleSeconds = 1.0;
    static constexpr double kGiveUpSeconds = 30.0;  // lost this long: back to the title
    static constexpr double kMarkSeconds = 1.0;     // the host silent this long shows the mark

    NetPlay();
    // A copy (of a template) carries the request only, never the connection.
    NetPlay(const NetPlay& o);
    ~NetPlay() override;

    JoinRequest request;
    // How the host's creatures show: the enemy's template and the scene's boss.
    pf::GameObject* enemyShape = nullptr;
    pf::Ref<NetCreature> bossShape;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    void OnStrike(glm::ivec3 cell) override;
    void OnPlace(glm::ivec3 cell, uint8_t block) override;
    bool TakesEdits() const override;
    // The claws reached one of the host's creatures: the host decides what it does.
    void HitCreature(uint32_t creature);
    // The other players, as this player's camera shows them.
    std::vector<PlayerSighting> Sightings() const { return view_.Sightings(); }

private:
    void AwaitWorld();
    void HoldPlayer();
    void Connect();
    void OnClosed(const std::string& why);
    void Lose(const std::string& why);
    void TryRejoin();
    void Resync();
    bool Holding() const;
    void Receive(std::span<const uint8_t> bytes);
    void Show(const Message& m);
    void TakeWorld();
    void PlacePlayer();
    void SendMove();
    void TellRespawn();
    void KeepToWallClock();
    void SettleEdits();
    double WallSeconds() const;
    void LogTraffic() const;
    void LogCells();
    void End(const std::string& words);
    void Send(const Message& m);

    std::unique_ptr<WsClient> link_;
    unsigned generation_ = 0;  // of the connection now: an older one's calls are stale
    ClientWorld world_;
    // The world of a join again after a loss, until all of it is here.
    std::unique_ptr<ClientWorld> next_;
    Rejoin rejoin_{kGiveUpSeconds};
    std::string lostWhy_;
    bool trying_ = false;  // a join again is under way
    bool silentSaid_ = false;  // the log said the host went silent
    mutable bool editsWaitSaid_ = false;  // the log said the player's edits wait
    double lastHeard_ = 0;  // wall seconds
    NetWorldView view_;
    bool taken_ = false, placed_ = false, ended_ = false, leaving_ = false, cellsLogged_ = false;
    double sinceMove_ = 0, gameClock_ = 0;
    // The player's own edits, by the wall-clock second they were made: one the host
    // has not made its own within kSettleSeconds goes back to the host's cell.
    std::map<std::tuple<int, int, int>, double> unsettled_;
    std::chrono::steady_clock::time_point wallStart_, joinBegan_;
    uint64_t bytesIn_ = 0, bytesOut_ = 0;
    pf::Ref<pf::GameObject> player_;
    glm::vec3 lastPos_{0.0f};  // the player's, as the host last heard it
    int respawnsTold_ = 0;
    std::optional<glm::vec3> holdAt_;  // where the player waits for the host's world
};

} // namespace net
