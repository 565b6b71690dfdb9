#pragma once
// The messages host and players exchange, one to a WebSocket binary message: a type
// byte, then the fields, little-endian. The protocol version travels in the first
// message each way; a message is at most kMaxMessageBytes, and a decoder refuses
// anything that is not exactly one well-formed message of a known type.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace net {

constexpr uint16_t kProtocolVersion = 2;  // 2: the host's creatures, hits and respawns
constexpr size_t kMaxMessageBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 16;
constexpr size_t kMaxPasswordBytes = 64;
constexpr size_t kMaxReasonBytes = 200;
constexpr size_t kMaxPlayers = 64;
constexpr size_t kInventorySlots = 36;
constexpr size_t kMaxCreatures = 64;  // the host's living creatures, boss included

enum class MsgType : uint8_t {
    // player to host
    Hello = 1,
    Move = 2,
    Strike = 3,
    Place = 4,
    Hit = 5,
    Respawn = 6,
    // host to player
    Welcome = 20,
    Refuse = 21,
    ChunkCells = 22,
    Cell = 23,
    Crack = 24,
    Poses = 25,
    Joined = 26,
    Left = 27,
    Correct = 28,
    Inventory = 29,
    DropAdd = 30,
    DropGone = 31,
    CreatureAdd = 32,
    CreatureMoves = 33,
    CreatureHurt = 34,
    CreatureGone = 35,
};

// Why a host turns a player away or drops one; the text says it in words.
enum class RefuseCode : uint8_t {
    Full = 1,
    WrongPassword = 2,
    WrongVersion = 3,
    NameTaken = 4,
    BadName = 5,
    Malformed = 6,
    Flood = 7,
    Cheat = 8,
    HostClosing = 9,
    TooSlow = 10,
};

struct Hello {
    uint16_t version = kProtocolVersion;
    std::string name;
    std::string password;
};
struct Move {
    uint32_t seq = 0;
    glm::vec3 pos{0.0f};
    float yaw = 0, pitch = 0;
};
// One claw strike on a cell.
struct Strike {
    uint32_t seq = 0;
    int32_t x = 0, y = 0, z = 0;
};
// Stone (or another block) put into an air cell.
struct Place {
    uint32_t seq = 0;
    int32_t x = 0, y = 0, z = 0;
    uint8_t block = 0;
};
// One claw strike on a creature; the host decides whether it reaches and what it does.
struct Hit {
    uint32_t seq = 0;
    uint32_t creature = 0;
};
// The player's health ran out: the host puts the player back where it decides.
struct Respawn {
    uint32_t seq = 0;
};
struct Welcome {
    uint16_t version = kProtocolVersion;
    uint32_t playerId = 0;
    int32_t sizeX = 0, sizeY = 0, sizeZ = 0, chunkSize = 0;
    glm::vec3 pos{0.0f};
    float yaw = 0, pitch = 0;
    uint32_t chunkCount = 0;  // ChunkCells messages that follow
};
struct Refuse {
    RefuseCode code = RefuseCode::Malformed;
    std::string text;
};
// The cells of one chunk (chunk indices), zlib-compressed in the grid's order.
struct ChunkCells {
    int32_t cx = 0, cy = 0, cz = 0;
    std::vector<uint8_t> zipped;
};
// A cell the host changed; `seq` is the edit's own number for the player who made it.
struct Cell {
    int32_t x = 0, y = 0, z = 0;
    uint8_t id = 0;
    uint32_t byPlayer = 0;
    uint32_t seq = 0;
};
// A crack stage on a cell (0..2), or 255 for none.
struct Crack {
    int32_t x = 0, y = 0, z = 0;
    uint8_t stage = 255;
};
struct Pose {
    uint32_t id = 0;
    glm::vec3 pos{0.0f};
    float yaw = 0, pitch = 0;
};
struct Poses {
    std::vector<Pose> poses;
};
struct Joined {
    uint32_t id = 0;
    std::string name;
};
struct Left {
    uint32_t id = 0;
    std::string reason;
};
// Where the host puts a player after refusing a move.
struct Correct {
    glm::vec3 pos{0.0f};
};
struct Slot {
    uint8_t id = 0;
    uint16_t count = 0;
    bool operator==(const Slot&) const = default;
};
struct Inventory {
    std::array<Slot, kInventorySlots> slots{};
};
struct DropAdd {
    uint32_t dropId = 0;
    glm::vec3 pos{0.0f};
    uint8_t item = 0;
};
struct DropGone {
    uint32_t dropId = 0;
    uint32_t byPlayer = 0;
};

enum class CreatureKind : uint8_t {
    Enemy = 1,  // the small hopping cube creature the spawner keeps around the players
    Boss = 2,   // the guardian of the iron shrine; its defeat clears the stage
};
// A creature the host made (or every one there is, to a player joining).
struct CreatureAdd {
    uint32_t id = 0;
    CreatureKind kind = CreatureKind::Enemy;
    glm::vec3 pos{0.0f};
    float yaw = 0;  // degrees
    float health = 0;
};
// A creature's place to 1/64 of a unit and its heading to 1/256 of a turn: small,
// because every creature that moved goes to every player ten times a second.
struct CreatureMove {
    uint32_t id = 0;
    int16_t x = 0, y = 0, z = 0;
    uint8_t yaw = 0;
    static constexpr float kUnit = 64.0f;
    static CreatureMove Of(uint32_t id, glm::vec3 pos, float yawDegrees);
    glm::vec3 pos() const { return glm::vec3(float(x), float(y), float(z)) / kUnit; }
    float yawDegrees() const { return float(yaw) * (360.0f / 256.0f); }
    bool operator==(const CreatureMove&) const = default;
};
struct CreatureMoves {
    std::vector<CreatureMove> moves;  // at most kMaxCreatures
};
// A creature's health after a player's hit; below 0 an enemy is dying, at 0 or below
// the boss is beaten.
struct CreatureHurt {
    uint32_t id = 0;
    float health = 0;
    uint32_t byPlayer = 0;
};
// A creature is no more: `died` after its death, else it was taken away (too far from
// every player, fallen out of the world).
struct CreatureGone {
    uint32_t id = 0;
    uint8_t died = 0;
};

using Message = std::variant<Hello, Move, Strike, Place, Hit, Respawn, Welcome, Refuse, ChunkCells, Cell, Crack, Poses,
                             Joined, Left, Correct, Inventory, DropAdd, DropGone, CreatureAdd, CreatureMoves,
                             CreatureHurt, CreatureGone>;

std::vector<uint8_t> Encode(const Message& message);
// The message, or nothing with `why` saying what is wrong with the bytes.
std::optional<Message> Decode(std::span<const uint8_t> bytes, std::string* why);
// The words a refusal code stands for, for a log line or the title's message.
const char* RefuseWords(RefuseCode code);

} // namespace net
