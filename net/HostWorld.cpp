/*
 * Applies the game's rules to what players send and queues the answers. Receive charges each
 * message to the sender's allowance, decodes it and passes it to Handle, which picks the handler;
 * Tick sends poses and steps the creatures. Both only fill queues, which the caller empties with
 * TakeOutgoing and TakeDrops. The clock comes from the caller too, and the allowances are worked
 * out from the time between calls. Refusing or dropping a player can erase its entry in players_,
 * so a handler must not touch its Player reference afterwards.
 */
#include "net/HostWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "net/ChunkZip.h"
#include "net/PlayerName.h"
#include "platform/engine/Log.h"
#include "world/BlockKinds.h"

namespace net {
namespace {

// Password check in time independent of where the two differ.
bool SamePassword(const std::string& a, const std::string& b) {
    // Differing lengths already set bits here, and the loop reads all of `a`, taking 0 for bytes
    // `b` lacks. An early return would let the time taken tell how much of a guess was right.
    unsigned diff = unsigned(a.size() ^ b.size());
    for (size_t i = 0; i < a.size(); ++i) diff |= unsigned(uint8_t(a[i]) ^ uint8_t(i < b.size() ? b[i] : 0));
    return diff == 0;
}

// Whole coordinates are the centres of cells, which is why positions are rounded, not cut, to find
// their column.
glm::vec3 Centre(glm::ivec3 c) { return glm::vec3(c); }

// Where newcomers go once the spawn is taken, in this order: beside it, behind and
// ahead, the corners, then a step farther out. Three cells apart, so that each sees
// the others' bodies, not the inside of one.
constexpr glm::ivec2 kNewcomerRing[] = {{3, 0},  {-3, 0}, {0, -3}, {0, 3},  {3, -3}, {-3, -3},
                                        {3, 3},  {-3, 3}, {6, 0},  {-6, 0}, {0, -6}, {0, 6}};
constexpr int kGroundSearch = 2;  // cells up or down from the spawn's ground a place may stand
constexpr int kBodyCells = 2;     // air from the feet up: legs and head

// Only dirt and stone count, so a newcomer is not placed on top of any other kind of block.
bool IsGround(uint8_t id) { return id == BlockDirt::kId || id == BlockStone::kId; }

} // namespace

// `rules` is moved into rules_, so creatures_ must read rules_.creatures. That works because
// members are initialised in the order of their declaration, and rules_ is declared first.
HostWorld::HostWorld(BlockGrid grid, int chunkSize, HostRules rules, PlayerBook book, glm::vec3 spawn)
    : grid_(std::move(grid)), chunkSize_(chunkSize), rules_(std::move(rules)), book_(std::move(book)), spawn_(spawn),
      creatures_(rules_.creatures) {}

void HostWorld::Receive(ClientId id, std::span<const uint8_t> bytes, double now) {
    // Must come before players_[id], which makes an entry for an unknown id: a late message from a
    // dropped player would otherwise bring it back as a new one.
    if (closed_.count(id)) return;  // dropped; its socket is closing
    now_ = now;
    Player& p = players_[id];
    // Charged before decoding, so that a message that turns out malformed has been paid for as
    // well.
    if (!Refill(p, now)) return DropPlayer(id, RefuseCode::Flood, "sent too many messages");
    std::string why;
    std::optional<Message> m = Decode(bytes, &why);
    if (!m) return DropPlayer(id, RefuseCode::Malformed, "sent " + why);
    Handle(id, p, *m, now);
}

// Refills two allowances from the time since the player's last message of any kind. By default
// half a second gives 45 message tokens, up to 180, and 5 units of movement, up to 10. The first
// message starts with a full burst of tokens but no movement.
bool HostWorld::Refill(Player& p, double now) {
    if (!p.seen) p.seen = true, p.tokens = rules_.messageBurst, p.lastSeen = now;
    p.tokens = std::min(rules_.messageBurst, p.tokens + (now - p.lastSeen) * rules_.messagesPerSecond);
    p.moveBudget = std::min(double(rules_.maxSpeed), p.moveBudget + (now - p.lastSeen) * rules_.maxSpeed);
    p.lastSeen = now;
    if (p.tokens < 1) return false;
    p.tokens -= 1;
    return true;
}

void HostWorld::Handle(ClientId id, Player& p, const Message& m, double now) {
    if (!p.joined) {
        if (const Hello* h = std::get_if<Hello>(&m)) return OnHello(id, p, *h);
        return DropPlayer(id, RefuseCode::Malformed, "sent a message before its hello");
    }
    if (const Move* mv = std::get_if<Move>(&m)) return OnMove(id, p, *mv, now);
    if (const Strike* s = std::get_if<Strike>(&m)) return OnStrike(id, p, *s, now);
    if (const Place* pl = std::get_if<Place>(&m)) return OnPlace(id, p, *pl, now);
    if (const Hit* h = std::get_if<Hit>(&m)) return OnHit(id, p, *h, now);
    if (std::holds_alternative<Respawn>(m)) return OnRespawn(id, p, now);
    // A second Hello from a player who has joined ends here as well, and drops it.
    DropPlayer(id, RefuseCode::Malformed, "sent a message only a host sends");
}

// Returns an empty string when the player may join, and then leaves `code` alone. The password is
// checked before the player count and the names, so someone without it does not learn whether the
// game is full or who is playing.
std::string HostWorld::HelloRefusal(const Hello& m, RefuseCode* code) const {
    auto refuse = [code](RefuseCode c, std::string text) { return *code = c, text; };
    if (m.version != kProtocolVersion)
        return refuse(RefuseCode::WrongVersion, "the host runs game protocol " + std::to_string(kProtocolVersion) +
                                                    ", this game speaks " + std::to_string(m.version));
    if (!IsPlayerName(m.name))
        return refuse(RefuseCode::BadName, "a name is 1 to 16 letters, digits or signs, with no space at either end");
    if (!rules_.password.empty() && !SamePassword(m.password, rules_.password))
        return refuse(RefuseCode::WrongPassword, "wrong password");
    if (playerCount() >= rules_.maxPlayers)
        return refuse(RefuseCode::Full, "the game is full (" + std::to_string(rules_.maxPlayers) + " players)");
    for (const auto& [other, q] : players_)
        if (q.joined && q.name == m.name) return refuse(RefuseCode::NameTaken, "\"" + m.name + "\" is already playing");
    return {};
}

void HostWorld::OnHello(ClientId id, Player& p, const Hello& m) {
    RefuseCode code{};
    std::string why = HelloRefusal(m, &code);
    if (!why.empty()) return DropPlayer(id, code, why);
    const PlayerRecord* known = book_.Find(m.name);
    // A known name gets its saved place and inventory back; only a new one needs a place near the
    // spawn.
    p.rec = known ? *known : PlayerRecord{NewcomerPlace(), 0.0f, 0.0f, {}};
    // Set before SendWorld, because TellCreature passes over players who have not joined: the
    // newcomer would hear of no creatures, and later of none of their moves.
    p.joined = true;
    p.name = m.name;
    p.respawnAt = p.rec.pos;
    SendWorld(id, p);
    SendToJoined(Joined{id, p.name}, id);
    pf::Log::Info("player " + p.name + " joined");
}

// The spawn, or the first place of the ring around it that no player stands on, with
// ground under it and room for the body; the spawn again when the ring is full.
glm::vec3 HostWorld::NewcomerPlace() const {
    if (!SomeoneStandsAt(spawn_)) return spawn_;
    const glm::ivec2 centre(int(std::lround(spawn_.x)), int(std::lround(spawn_.z)));
    for (glm::ivec2 offset : kNewcomerRing)
        if (std::optional<glm::vec3> place = StandingPlace(centre + offset); place && !SomeoneStandsAt(*place))
            return *place;
    return spawn_;
}

// The place in `column` to stand at the spawn's height above the ground, the ground a
// step or two higher or lower allowed.
std::optional<glm::vec3> HostWorld::StandingPlace(glm::ivec2 column) const {
    // Keeps the spawn's height above its ground. With solid ground at y = 10 and the spawn at y =
    // 12, spawnFeet sinks from 12 to 11 and `lift` is 1. In a column whose ground is at 9, the
    // feet cell is 10 and the place returned is at y = 11.
    const int x = column.x, z = column.y, sx = int(std::lround(spawn_.x)), sz = int(std::lround(spawn_.z));
    int spawnFeet = int(std::floor(spawn_.y));  // the spawn's first air cell above its ground
    while (spawnFeet > 0 && grid_.contains(sx, spawnFeet - 1, sz) && grid_.at(sx, spawnFeet - 1, sz) == BlockAir::kId)
        --spawnFeet;
    const float lift = spawn_.y - float(spawnFeet);
    // Goes from the highest candidate down, so the upper of two fitting places wins.
    for (int feet = spawnFeet + kGroundSearch; feet >= spawnFeet - kGroundSearch; --feet) {
        // Checks the lowest and the highest cell read below; the ones between them are then inside
        // the grid too.
        if (!grid_.contains(x, feet - 1, z) || !grid_.contains(x, feet + kBodyCells - 1, z)) continue;
        if (!IsGround(grid_.at(x, feet - 1, z))) continue;
        bool room = true;
        for (int y = feet; y < feet + kBodyCells; ++y) room = room && grid_.at(x, y, z) == BlockAir::kId;
        if (room) return glm::vec3(float(x), float(feet) + lift, float(z));
    }
    return std::nullopt;
}

// Height counts as well as distance: a player 3 units or more above or below does not block the
// place.
bool HostWorld::SomeoneStandsAt(glm::vec3 place) const {
    for (const auto& [id, q] : players_)
        if (q.joined && glm::length(glm::vec2(q.rec.pos.x - place.x, q.rec.pos.z - place.z)) < kNewcomerApart &&
            std::abs(q.rec.pos.y - place.y) < 3.0f)
            return true;
    return false;
}

// Brings a joining player up to date. The Welcome goes first since it carries the number of chunks
// to follow: a world of 64 x 32 x 64 cells in chunks of 16 makes 4 * 2 * 4 = 32. The rest is what
// earlier broadcasts told the others: players, drops and creatures.
void HostWorld::SendWorld(ClientId id, const Player& p) {
    const int cx = grid_.sizeX / chunkSize_, cy = grid_.sizeY / chunkSize_, cz = grid_.sizeZ / chunkSize_;
    Send(id, Welcome{kProtocolVersion, id, grid_.sizeX, grid_.sizeY, grid_.sizeZ, chunkSize_, p.rec.pos, p.rec.yaw,
                     p.rec.pitch, uint32_t(cx * cy * cz)});
    for (int x = 0; x < cx; ++x)
        for (int y = 0; y < cy; ++y)
            for (int z = 0; z < cz; ++z) Send(id, ZipChunk(grid_, chunkSize_, x, y, z));
    Send(id, p.rec.inventory);
    for (const auto& [other, q] : players_)
        if (q.joined && other != id) Send(id, Joined{other, q.name});
    for (const auto& [dropId, d] : drops_) Send(id, DropAdd{dropId, d.pos, d.item});
    for (const CreatureAdd& c : creatures_.All()) TellCreature(c, id);
}

// A creature's arrival, to one player (a join) or to all; each keeps the place told.
void HostWorld::TellCreature(const CreatureAdd& c, ClientId only) {
    // With `only` at 0 every joined player is told. The place is noted for each of them even then,
    // because SendCreatureMoves skips a creature that has no entry in creaturesTold.
    for (auto& [id, p] : players_) {
        if (!p.joined || (only && id != only)) continue;
        p.creaturesTold[c.id] = CreatureMove::Of(c.id, c.pos, c.yaw);
        if (only) Send(id, c);
    }
    if (!only) SendToJoined(c);
}

// Checks a move against the budget saved up since earlier messages. By default 0.1 s gives 1 unit,
// so 2.5 across is allowed with the slack, and a rise of 12 * 2.5 / 10 + 1.5 = 4.5. Falling is
// bounded only by the world's lower limit. A refused move leaves the record as it was and sends
// the player back to it.
void HostWorld::OnMove(ClientId id, Player& p, const Move& m, double now) {
    const glm::vec3 from = p.rec.pos;
    const float across = glm::length(glm::vec2(m.pos.x - from.x, m.pos.z - from.z));
    const float rise = m.pos.y - from.y;
    const bool inWorld = m.pos.x > -2 && m.pos.z > -2 && m.pos.x < float(grid_.sizeX) + 2 &&
                         m.pos.z < float(grid_.sizeZ) + 2 && m.pos.y > -64 && m.pos.y < float(grid_.sizeY) + 32;
    const float allowed = float(p.moveBudget) + rules_.moveSlack;
    if (!inWorld || across > allowed || rise > rules_.maxRise * (allowed / rules_.maxSpeed) + rules_.moveSlack) {
        Send(id, Correct{from});
        return Refused(id, p, "a move of " + std::to_string(across) + " units");
    }
    // Only the distance across the ground is spent. A move that used the slack empties the budget
    // but leaves no debt.
    p.moveBudget = std::max(0.0, p.moveBudget - across);
    p.rec.pos = m.pos, p.rec.yaw = m.yaw, p.rec.pitch = m.pitch;
    PickUpDrops(id, p);
}

// Reach is checked first, so an edit out of reach uses up no strike. Callers rely on true meaning
// that the cell lies inside the grid, and after false they must leave `p` alone, as the refusal
// may have dropped the player.
bool HostWorld::EditAllowed(ClientId id, Player& p, glm::ivec3 cell, double now, const char* what) {
    const glm::vec3 eye = p.rec.pos + glm::vec3(0, rules_.eyeHeight, 0);
    if (!grid_.contains(cell.x, cell.y, cell.z) || glm::length(Centre(cell) - eye) > rules_.reach)
        return Refused(id, p, std::string(what) + " out of reach"), false;
    return StrikeAllowed(id, p, now, what);
}

// A bucket of strikes, filled at the claws' pace: the pace over time is what counts,
// not the gaps between arrivals, which a link's jitter bunches and stretches.
bool HostWorld::StrikeAllowed(ClientId id, Player& p, double now, const char* what) {
    // By default a pause of 0.6 s brings back 4 strikes, and the bucket holds 5. lastEdit starts
    // far in the past, so a player's first edit finds it full.
    p.editTokens = std::min(rules_.strikeBurst, p.editTokens + (now - p.lastEdit) / rules_.strikeSeconds);
    p.lastEdit = now;
    if (p.editTokens < 1) return Refused(id, p, std::string(what) + " too fast"), false;
    p.editTokens -= 1;
    return true;
}

void HostWorld::OnHit(ClientId id, Player& p, const Hit& m, double now) {
    // Hits draw on the same bucket as strikes and places, so mixing them gains no extra pace.
    if (!StrikeAllowed(id, p, now, "a hit")) return;
    const glm::vec3 eye = p.rec.pos + glm::vec3(0, rules_.eyeHeight, 0);
    std::optional<CreatureHurt> hurt = creatures_.Hit(m.creature, eye, rules_.reach, id, now);
    if (hurt) return SendToJoined(*hurt);
    // One at a creature that just died or went is no cheat: the two crossed on the wire.
    if (creatures_.OutOfReach(m.creature, eye, rules_.reach)) Refused(id, p, "a hit out of reach");
}

// The player's game put its player back at the start after its health ran out; the
// host puts them there too, instead of reading it as a leap across the world.
void HostWorld::OnRespawn(ClientId id, Player& p, double now) {
    // lastRespawn starts far in the past, so the first respawn is not held up by this.
    if (now - p.lastRespawn < rules_.respawnSeconds) {
        Send(id, Correct{p.rec.pos});
        return Refused(id, p, "a respawn too soon after another");
    }
    p.lastRespawn = now;
    p.rec.pos = p.respawnAt;
    // Movement saved up before the jump does not carry over; a move right after it has only the
    // slack.
    p.moveBudget = 0;
    pf::Log::Info("player " + p.name + " came back at the start");
    PickUpDrops(id, p);
}

// The first strike at a cell only selects it, with the count at 0. Strikes two to four send cracks
// 0, 1 and 2, the fifth sends nothing, and the sixth brings the count to 5 and breaks the cell. A
// strike at another solid cell starts again from 0.
void HostWorld::OnStrike(ClientId id, Player& p, const Strike& m, double now) {
    const glm::ivec3 cell{m.x, m.y, m.z};
    if (!EditAllowed(id, p, cell, now, "a strike")) return;
    if (grid_.at(cell.x, cell.y, cell.z) == BlockAir::kId) return;  // a swing at the air
    if (cell != p.target) p.target = cell, p.strikes = 0;
    else ++p.strikes;
    // Clearing the target makes a block placed in the same cell later need the full count again.
    if (p.strikes >= kStrikesToBreak) return BreakCell(id, cell, m.seq), void(p.target = glm::ivec3(-1));
    if (p.strikes >= 1 && p.strikes <= 3) SendToJoined(Crack{cell.x, cell.y, cell.z, uint8_t(p.strikes - 1)});
}

void HostWorld::OnPlace(ClientId id, Player& p, const Place& m, double now) {
    const glm::ivec3 cell{m.x, m.y, m.z};
    // The 1 only avoids reading outside the grid. It is not used as a block: `undo` checks the
    // cell again, and EditAllowed refuses such a cell before `there` is compared.
    const uint8_t there = grid_.contains(cell.x, cell.y, cell.z) ? grid_.at(cell.x, cell.y, cell.z) : uint8_t(1);
    // A cell outside the world is no cell to put back: the player's copy has none there.
    auto undo = [&] {
        if (grid_.contains(cell.x, cell.y, cell.z)) Send(id, Cell{m.x, m.y, m.z, there, id, m.seq});
    };
    if (m.block != kPlaceBlock) return undo(), Refused(id, p, "a place of block " + std::to_string(m.block));
    // `undo` works from `id` and the cell, not from `p`, which may be gone once EditAllowed has
    // refused.
    if (!EditAllowed(id, p, cell, now, "a place")) return undo();
    if (there != BlockAir::kId || InsideAPlayer(cell)) return undo();  // taken meanwhile: no cheat
    grid_.at(cell.x, cell.y, cell.z) = m.block;
    changed_ = true;
    SendToJoined(Cell{m.x, m.y, m.z, m.block, id, m.seq});
}

// Covers the placing player too. For one at (10, 12, 10), the cell at (10, 13, 10) is 1 above and
// counts as inside, while (11, 12, 10) is 1 to the side, past the 0.9, and is free.
bool HostWorld::InsideAPlayer(glm::ivec3 cell) const {
    for (const auto& [id, q] : players_) {
        if (!q.joined) continue;
        const glm::vec3 d = Centre(cell) - q.rec.pos;
        if (std::abs(d.x) < 0.9f && std::abs(d.z) < 0.9f && d.y > -1.5f && d.y < 1.5f) return true;
    }
    return false;
}

void HostWorld::BreakCell(ClientId id, glm::ivec3 cell, uint32_t seq) {
    // Read before the cell is cleared, since the drop carries the block that stood there.
    const uint8_t was = grid_.at(cell.x, cell.y, cell.z);
    grid_.at(cell.x, cell.y, cell.z) = BlockAir::kId;
    changed_ = true;
    SendToJoined(Cell{cell.x, cell.y, cell.z, BlockAir::kId, id, seq});
    SendToJoined(Crack{cell.x, cell.y, cell.z, 255});
    // Meat from creatures takes its ids from the same counter, as all drops share one map.
    const uint32_t dropId = nextDrop_++;
    drops_[dropId] = Drop{Centre(cell), was};
    SendToJoined(DropAdd{dropId, Centre(cell), was});
}

// Runs when a player moves or respawns, so a drop that appears beside someone standing still waits
// for their next move. AddToInventory is reached only for a drop near enough, and one it does not
// take stays on the ground.
void HostWorld::PickUpDrops(ClientId id, Player& p) {
    for (auto it = drops_.begin(); it != drops_.end();) {
        if (glm::length(it->second.pos - p.rec.pos) > rules_.pickupDistance ||
            !AddToInventory(p.rec.inventory, it->second.item)) {
            ++it;
            continue;
        }
        // Sent before the erase, which ends the life of the entry `it` points to.
        SendToJoined(DropGone{it->first, id});
        Send(id, p.rec.inventory);
        it = drops_.erase(it);
    }
}

void HostWorld::Refused(ClientId id, Player& p, const std::string& what) {
    pf::Log::Info("refused " + what + " from " + p.name);
    // The score fades with time before this refusal adds 1. By default ten quiet seconds forgive
    // 2, and 31 refusals at one moment pass the limit of 30.
    p.refusals = std::max(0.0, p.refusals - (now_ - p.lastRefusal) * rules_.refusalsForgivenPerSecond) + 1;
    p.lastRefusal = now_;
    if (p.refusals > rules_.refusalsBeforeDrop) DropPlayer(id, RefuseCode::Cheat, "broke the game's rules too often");
}

// Queues the refusal for the player and the order to close its connection, then removes it through
// Disconnect. As the two wait in separate queues, the caller has to send the messages before it
// acts on the drops if the player is to hear why.
void HostWorld::DropPlayer(ClientId id, RefuseCode code, const std::string& why) {
    auto it = players_.find(id);
    if (it == players_.end()) return;
    const std::string who = it->second.joined ? it->second.name : "a player joining";
    Send(id, Refuse{code, why});
    dropOrders_.push_back({id, RefuseWords(code)});
    closed_.insert(id);
    // Logged here only for one who had not joined; Disconnect logs the leaving of those who had.
    if (!it->second.joined) pf::Log::Info("refused " + who + ": " + why);
    // Makes Disconnect keep the id in closed_, so messages still arriving are ignored until the
    // transport reports the connection gone.
    dropping_ = true;
    Disconnect(id, why);
    dropping_ = false;
}

// Called by the transport and by DropPlayer. After a drop the transport's call finds no player and
// only clears the id from closed_.
void HostWorld::Disconnect(ClientId id, const std::string& reason) {
    if (!dropping_) closed_.erase(id);
    auto it = players_.find(id);
    if (it == players_.end()) return;
    Player p = std::move(it->second);
    // Erased before Left goes out, so the message reaches only those who stay.
    players_.erase(it);
    if (!p.joined) return;
    book_.Put(p.name, p.rec);
    // The record in the book is new even when no cell was edited, so the slot needs saving.
    changed_ = true;
    SendToJoined(Left{id, reason});
    pf::Log::Info("player " + p.name + " left (" + reason + ")");
}

void HostWorld::Tick(double now) {
    now_ = now;
    Poses poses;
    for (const auto& [id, p] : players_)
        if (p.joined) poses.poses.push_back({id, p.rec.pos, p.rec.yaw, p.rec.pitch});
    // Each player's own pose is in the list too, as all get the same message.
    if (!poses.poses.empty()) SendToJoined(poses);
    StepCreatures(now);
}

void HostWorld::StepCreatures(double now) {
    std::vector<glm::vec3> feet;
    for (const auto& [id, p] : players_)
        if (p.joined) feet.push_back(p.rec.pos);
    // The creatures step on each tick, but their moves go out only once kCreatureMoveSeconds have
    // passed. Arrivals, departures and meat are told at once.
    CreatureEvents ev = creatures_.Step(now, grid_, feet);
    for (const CreatureAdd& c : ev.added) TellCreature(c);
    for (const CreatureGone& c : ev.gone) {
        SendToJoined(c);
        // Drops what each player was last told, or creaturesTold would grow with every creature
        // that ever lived.
        for (auto& [id, p] : players_) p.creaturesTold.erase(c.id);
    }
    for (const glm::vec3& at : ev.meat) {
        const uint32_t dropId = nextDrop_++;
        drops_[dropId] = Drop{at, HostCreatures::kMeatItem};
        SendToJoined(DropAdd{dropId, at, HostCreatures::kMeatItem});
    }
    if (now - lastCreatureMoves_ < kCreatureMoveSeconds) return;
    lastCreatureMoves_ = now;
    SendCreatureMoves();
}

// Each player hears of the creatures near them that moved since they last heard.
void HostWorld::SendCreatureMoves() {
    const std::vector<CreatureMove> all = creatures_.Moves();
    for (auto& [id, p] : players_) {
        if (!p.joined) continue;
        CreatureMoves moves;
        for (const CreatureMove& m : all) {
            auto told = p.creaturesTold.find(m.id);
            if (told == p.creaturesTold.end() || told->second == m) continue;
            // Skipped before `told` is updated, so the difference remains and is sent once the
            // player is near enough.
            if (glm::length(m.pos() - p.rec.pos) > kCreatureSight) continue;
            told->second = m;
            moves.moves.push_back(m);
        }
        if (!moves.moves.empty()) Send(id, moves);
    }
}

void HostWorld::CloseAll() {
    // The ids are copied first because DropPlayer erases from players_, which would break a loop
    // running over it. Connections that never joined are closed as well.
    std::vector<ClientId> ids;
    for (const auto& [id, p] : players_) ids.push_back(id);
    for (ClientId id : ids) DropPlayer(id, RefuseCode::HostClosing, "the host closed the game");
}

PlayerBook HostWorld::Book() const {
    // Works on a copy, so saving in the middle of a game leaves book_ as it is; a player's record
    // enters that one on leaving.
    PlayerBook book = book_;
    for (const auto& [id, p] : players_)
        if (p.joined) book.Put(p.name, p.rec);
    return book;
}

// Connections still without an accepted hello are not counted, so they take no place from
// maxPlayers.
size_t HostWorld::playerCount() const {
    return size_t(std::count_if(players_.begin(), players_.end(), [](const auto& kv) { return kv.second.joined; }));
}

uint64_t HostWorld::HashCells(const BlockGrid& grid) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (uint8_t c : grid.cells) h = (h ^ c) * 1099511628211ull;
    // The sizes are mixed in because the cells alone do not tell the shape: 2 x 1 x 1 and 1 x 2 x
    // 1 could hold the same bytes.
    return h ^ (uint64_t(grid.sizeX) << 40 ^ uint64_t(grid.sizeY) << 20 ^ uint64_t(grid.sizeZ));
}

void HostWorld::Send(ClientId id, const Message& m) { out_.push_back({id, Encode(m)}); }

// Encodes once and queues a copy for each joined player. An `except` of 0 leaves nobody out, so 0
// must not be a real player's id.
void HostWorld::SendToJoined(const Message& m, ClientId except) {
    std::vector<uint8_t> bytes = Encode(m);
    for (const auto& [id, p] : players_)
        if (p.joined && id != except) out_.push_back({id, bytes});
}

// Hands over the whole queue in the order it was filled and leaves an empty one, so nothing is
// sent twice.
std::vector<Outgoing> HostWorld::TakeOutgoing() { return std::exchange(out_, {}); }
std::vector<DropOrder> HostWorld::TakeDrops() { return std::exchange(dropOrders_, {}); }

} // namespace net
