#pragma once
// The host's side of a shared world, with no sockets: the world's cells and every
// player's place, inventory, strikes and drops. The transport hands it each message
// as it comes (Receive) and the time; it answers with messages to send and players to
// drop. Nothing a player sends is trusted: a move faster than a player can move, an
// edit out of reach or faster than the claws strike, a message that does not decode,
// or a flood of them is refused, logged, and past a limit the player is dropped.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "net/HostCreatures.h"
#include "net/NetProtocol.h"
#include "net/PlayerBook.h"
#include "world/Grid3.h"

namespace net {

using ClientId = uint32_t;

struct HostRules {
    std::string password;            // empty: anyone may join
    size_t maxPlayers = 8;
    float reach = 6.0f;              // from the eyes to a cell's centre
    float eyeHeight = 0.8f;          // above the reported position
    float maxSpeed = 10.0f;          // units a second across the ground (running is 7)
    float maxRise = 12.0f;           // units a second upward (a jump)
    float moveSlack = 1.5f;          // units any move may exceed the budget by
    double strikeSeconds = 0.15;     // the claws' steady pace: one strike, place or hit each
    double strikeBurst = 5;          // strikes that may arrive bunched (a link's jitter)
    double messagesPerSecond = 90;   // steady rate a player may send at
    double messageBurst = 180;       // and the burst on top
    int refusalsBeforeDrop = 30;     // refused moves and edits a player may run up
    double refusalsForgivenPerSecond = 0.2;  // an honest player's odd refusal fades
    double respawnSeconds = 2.0;     // the shortest time between two respawns
    float pickupDistance = 1.5f;
    CreatureRules creatures;
};

struct Outgoing {
    ClientId to = 0;
    std::vector<uint8_t> bytes;
};

struct DropOrder {
    ClientId id = 0;
    std::string reason;
};

class HostWorld {
public:
    static constexpr int kStrikesToBreak = 5;  // counted strikes after the selecting one
    static constexpr uint8_t kPlaceBlock = 2;  // the claws' held item places stone
    static constexpr double kCreatureMoveSeconds = 0.1;
    // A player is told of the moves of creatures this near (past the chunks they see);
    // one farther keeps the place last told until it comes near again.
    static constexpr float kCreatureSight = 48.0f;
    // A newcomer stands this far across the ground from every other player, so that no
    // one's camera starts inside another's body.
    static constexpr float kNewcomerApart = 1.5f;

    HostWorld(BlockGrid grid, int chunkSize, HostRules rules, PlayerBook book, glm::vec3 spawn);

    void Receive(ClientId id, std::span<const uint8_t> bytes, double now);
    // The transport lost the player (or closed it); a no-op for one already dropped.
    void Disconnect(ClientId id, const std::string& reason);
    // Every player's pose to every player; the creatures' step, their moves ten times
    // a second.
    void Tick(double now);
    // Tells every player the host is closing and drops them all.
    void CloseAll();

    std::vector<Outgoing> TakeOutgoing();
    std::vector<DropOrder> TakeDrops();

    const BlockGrid& grid() const { return grid_; }
    int chunkSize() const { return chunkSize_; }
    // The book with every player still connected written into it.
    PlayerBook Book() const;
    bool changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }
    size_t playerCount() const;
    const HostCreatures& creatures() const { return creatures_; }
    // A hash of every cell, equal on host and players once they agree.
    static uint64_t HashCells(const BlockGrid& grid);

private:
    struct Player {
        bool joined = false, seen = false;
        std::string name;
        PlayerRecord rec;
        double lastSeen = 0, tokens = 0, moveBudget = 0, lastEdit = -1e9, editTokens = 0;
        double refusals = 0, lastRefusal = 0, lastRespawn = -1e9;
        glm::vec3 respawnAt{0.0f};  // where the player joined, as the player's game knows it
        std::map<uint32_t, CreatureMove> creaturesTold;  // as the player last heard of each
        glm::ivec3 target{-1};
        int strikes = 0;
    };
    struct Drop {
        glm::vec3 pos;
        uint8_t item;
    };

    void Handle(ClientId id, Player& p, const Message& m, double now);
    void OnHello(ClientId id, Player& p, const Hello& m);
    void OnMove(ClientId id, Player& p, const Move& m, double now);
    void OnStrike(ClientId id, Player& p, const Strike& m, double now);
    void OnPlace(ClientId id, Player& p, const Place& m, double now);
    void OnHit(ClientId id, Player& p, const Hit& m, double now);
    void OnRespawn(ClientId id, Player& p, double now);
    bool StrikeAllowed(ClientId id, Player& p, double now, const char* what);
    void StepCreatures(double now);
    void SendCreatureMoves();
    void TellCreature(const CreatureAdd& c, ClientId only = 0);
    std::string HelloRefusal(const Hello& m, RefuseCode* code) const;
    glm::vec3 NewcomerPlace() const;
    std::optional<glm::vec3> StandingPlace(glm::ivec2 column) const;
    bool SomeoneStandsAt(glm::vec3 place) const;
    void SendWorld(ClientId id, const Player& p);
    bool EditAllowed(ClientId id, Player& p, glm::ivec3 cell, double now, const char* what);
    bool InsideAPlayer(glm::ivec3 cell) const;
    void Refused(ClientId id, Player& p, const std::string& what);
    void BreakCell(ClientId id, glm::ivec3 cell, uint32_t seq);
    void PickUpDrops(ClientId id, Player& p);
    void DropPlayer(ClientId id, RefuseCode code, const std::string& why);
    void Send(ClientId id, const Message& m);
    void SendToJoined(const Message& m, ClientId except = 0);
    bool Refill(Player& p, double now);

    BlockGrid grid_;
    int chunkSize_;
    HostRules rules_;
    PlayerBook book_;
    glm::vec3 spawn_;
    std::map<ClientId, Player> players_;
    std::map<uint32_t, Drop> drops_;
    uint32_t nextDrop_ = 1;
    std::vector<Outgoing> out_;
    std::vector<DropOrder> dropOrders_;
    std::set<ClientId> closed_;  // dropped by the host, not yet gone from the transport
    HostCreatures creatures_;
    double now_ = 0, lastCreatureMoves_ = -1e9;
    bool dropping_ = false;
    bool changed_ = false;
};

} // namespace net
