/*
 * Turns the messages between host and players into bytes and back. Encode writes the type byte
 * that TypeOf gives and then the fields through the matching Put; Decode reads that byte, and
 * ReadOfType picks the Get that fills a message of the kind. Fields carry no tags on the wire, so
 * a Put and its Get must keep the same fields, widths and order, and a change to one alone breaks
 * the other side. A failure stays with the reader, so a Get mostly reads straight on and Read asks
 * once at the end.
 */
#include "net/NetProtocol.h"

#include "net/NetBytes.h"

#include <algorithm>
#include <cmath>

namespace net {
namespace {

// One Put/Get pair a message kind, so each layout is written once for both ways.
void PutVec(ByteWriter& w, glm::vec3 v) { w.F32(v.x), w.F32(v.y), w.F32(v.z); }
// Each declarator is finished before the next one starts, so x, y and z are read in wire order; as
// arguments of an ordinary call their order would be unspecified.
glm::vec3 GetVec(ByteReader& r) {
    float x = r.F32(), y = r.F32(), z = r.F32();
    return {x, y, z};
}
void PutCell(ByteWriter& w, int32_t x, int32_t y, int32_t z) { w.I32(x), w.I32(y), w.I32(z); }

// A new message kind needs a TypeOf, a Put, a Get and a case in ReadOfType. Encode does not
// compile without the first two, but the language does not demand the case: without it Decode
// calls the message one of an unknown type.
MsgType TypeOf(const Hello&) { return MsgType::Hello; }
MsgType TypeOf(const Move&) { return MsgType::Move; }
MsgType TypeOf(const Strike&) { return MsgType::Strike; }
MsgType TypeOf(const Place&) { return MsgType::Place; }
MsgType TypeOf(const Welcome&) { return MsgType::Welcome; }
MsgType TypeOf(const Refuse&) { return MsgType::Refuse; }
MsgType TypeOf(const ChunkCells&) { return MsgType::ChunkCells; }
MsgType TypeOf(const Cell&) { return MsgType::Cell; }
MsgType TypeOf(const Crack&) { return MsgType::Crack; }
MsgType TypeOf(const Poses&) { return MsgType::Poses; }
MsgType TypeOf(const Joined&) { return MsgType::Joined; }
MsgType TypeOf(const Left&) { return MsgType::Left; }
MsgType TypeOf(const Correct&) { return MsgType::Correct; }
MsgType TypeOf(const Inventory&) { return MsgType::Inventory; }
MsgType TypeOf(const DropAdd&) { return MsgType::DropAdd; }
MsgType TypeOf(const DropGone&) { return MsgType::DropGone; }
MsgType TypeOf(const Hit&) { return MsgType::Hit; }
MsgType TypeOf(const Respawn&) { return MsgType::Respawn; }
MsgType TypeOf(const CreatureAdd&) { return MsgType::CreatureAdd; }
MsgType TypeOf(const CreatureMoves&) { return MsgType::CreatureMoves; }
MsgType TypeOf(const CreatureHurt&) { return MsgType::CreatureHurt; }
MsgType TypeOf(const CreatureGone&) { return MsgType::CreatureGone; }

void Put(ByteWriter& w, const Hello& m) { w.U16(m.version), w.Str8(m.name), w.Str8(m.password); }
void Put(ByteWriter& w, const Move& m) { w.U32(m.seq), PutVec(w, m.pos), w.F32(m.yaw), w.F32(m.pitch); }
void Put(ByteWriter& w, const Strike& m) { w.U32(m.seq), PutCell(w, m.x, m.y, m.z); }
void Put(ByteWriter& w, const Place& m) { w.U32(m.seq), PutCell(w, m.x, m.y, m.z), w.U8(m.block); }
void Put(ByteWriter& w, const Welcome& m) {
    w.U16(m.version), w.U32(m.playerId);
    w.I32(m.sizeX), w.I32(m.sizeY), w.I32(m.sizeZ), w.I32(m.chunkSize);
    PutVec(w, m.pos), w.F32(m.yaw), w.F32(m.pitch), w.U32(m.chunkCount);
}
void Put(ByteWriter& w, const Refuse& m) { w.U8(uint8_t(m.code)), w.Str8(m.text); }
void Put(ByteWriter& w, const ChunkCells& m) { PutCell(w, m.cx, m.cy, m.cz), w.Blob(m.zipped); }
void Put(ByteWriter& w, const Cell& m) { PutCell(w, m.x, m.y, m.z), w.U8(m.id), w.U32(m.byPlayer), w.U32(m.seq); }
void Put(ByteWriter& w, const Crack& m) { PutCell(w, m.x, m.y, m.z), w.U8(m.stage); }
// The count goes first, then 24 bytes a pose (id 4, place 12, angles 8), so 64 players make 1 + 2
// + 64 * 24 = 1539 bytes with the type byte. The limit of 64 is tested on reading, not here.
void Put(ByteWriter& w, const Poses& m) {
    w.U16(uint16_t(m.poses.size()));
    for (const Pose& p : m.poses) w.U32(p.id), PutVec(w, p.pos), w.F32(p.yaw), w.F32(p.pitch);
}
void Put(ByteWriter& w, const Joined& m) { w.U32(m.id), w.Str8(m.name); }
void Put(ByteWriter& w, const Left& m) { w.U32(m.id), w.Str8(m.reason); }
void Put(ByteWriter& w, const Correct& m) { PutVec(w, m.pos); }
// No count is sent: both sides take kInventorySlots slots of 3 bytes for granted, 108 bytes in
// all, so changing that constant changes the protocol.
void Put(ByteWriter& w, const Inventory& m) {
    for (const Slot& s : m.slots) w.U8(s.id), w.U16(s.count);
}
void Put(ByteWriter& w, const DropAdd& m) { w.U32(m.dropId), PutVec(w, m.pos), w.U8(m.item); }
void Put(ByteWriter& w, const DropGone& m) { w.U32(m.dropId), w.U32(m.byPlayer); }
void Put(ByteWriter& w, const Hit& m) { w.U32(m.seq), w.U32(m.creature); }
void Put(ByteWriter& w, const Respawn& m) { w.U32(m.seq); }
void Put(ByteWriter& w, const CreatureAdd& m) {
    w.U32(m.id), w.U8(uint8_t(m.kind)), PutVec(w, m.pos), w.F32(m.yaw), w.F32(m.health);
}
// One byte holds the count, enough for kMaxCreatures (64). The signed coordinates travel as their
// 16-bit pattern: -64 goes out as 65472, and the cast to int16_t in Get makes it -64 again.
void Put(ByteWriter& w, const CreatureMoves& m) {
    w.U8(uint8_t(m.moves.size()));
    for (const CreatureMove& c : m.moves) w.U32(c.id), w.U16(uint16_t(c.x)), w.U16(uint16_t(c.y)), w.U16(uint16_t(c.z)), w.U8(c.yaw);
}
void Put(ByteWriter& w, const CreatureHurt& m) { w.U32(m.id), w.F32(m.health), w.U32(m.byPlayer); }
void Put(ByteWriter& w, const CreatureGone& m) { w.U32(m.id), w.U8(m.died); }

// The name may take 16 * 4 = 64 bytes here, so one of 17 bytes still decodes and can be turned
// down as a bad name rather than as a broken message.
void Get(ByteReader& r, Hello& m) {
    m.version = r.U16();
    m.name = r.Str8(kMaxNameBytes * 4);  // the name's own rules are the host's to apply
    m.password = r.Str8(kMaxPasswordBytes);
}
void Get(ByteReader& r, Move& m) {
    m.seq = r.U32(), m.pos = GetVec(r);
    m.yaw = r.F32(), m.pitch = r.F32();
}
void Get(ByteReader& r, Strike& m) { m.seq = r.U32(), m.x = r.I32(), m.y = r.I32(), m.z = r.I32(); }
void Get(ByteReader& r, Place& m) { m.seq = r.U32(), m.x = r.I32(), m.y = r.I32(), m.z = r.I32(), m.block = r.U8(); }
void Get(ByteReader& r, Welcome& m) {
    m.version = r.U16(), m.playerId = r.U32();
    m.sizeX = r.I32(), m.sizeY = r.I32(), m.sizeZ = r.I32(), m.chunkSize = r.I32();
    m.pos = GetVec(r), m.yaw = r.F32(), m.pitch = r.F32(), m.chunkCount = r.U32();
}
// The range test relies on the codes running from Full to TooSlow without a gap; a code added
// after TooSlow must move the upper bound. After a failure the cast still runs, but Read drops the
// message.
void Get(ByteReader& r, Refuse& m) {
    uint8_t code = r.U8();
    if (code < uint8_t(RefuseCode::Full) || code > uint8_t(RefuseCode::TooSlow)) r.Fail();
    m.code = RefuseCode(code);
    m.text = r.Str8(kMaxReasonBytes);
}
// The cells stay compressed in the message. Their limit is that of a whole message, which Decode
// has already tested.
void Get(ByteReader& r, ChunkCells& m) {
    m.cx = r.I32(), m.cy = r.I32(), m.cz = r.I32();
    m.zipped = r.Blob(kMaxMessageBytes);
}
void Get(ByteReader& r, Cell& m) {
    m.x = r.I32(), m.y = r.I32(), m.z = r.I32();
    m.id = r.U8(), m.byPlayer = r.U32(), m.seq = r.U32();
}
void Get(ByteReader& r, Crack& m) { m.x = r.I32(), m.y = r.I32(), m.z = r.I32(), m.stage = r.U8(); }
// The count is tested before the resize, so a bad one such as 65535 fails without making room for
// that many poses; 64 passes, 65 does not.
void Get(ByteReader& r, Poses& m) {
    size_t n = r.U16();
    if (n > kMaxPlayers) return r.Fail();
    m.poses.resize(n);
    for (Pose& p : m.poses) p.id = r.U32(), p.pos = GetVec(r), p.yaw = r.F32(), p.pitch = r.F32();
}
void Get(ByteReader& r, Joined& m) { m.id = r.U32(), m.name = r.Str8(kMaxNameBytes * 4); }
void Get(ByteReader& r, Left& m) { m.id = r.U32(), m.reason = r.Str8(kMaxReasonBytes); }
void Get(ByteReader& r, Correct& m) { m.pos = GetVec(r); }
void Get(ByteReader& r, Inventory& m) {
    for (Slot& s : m.slots) s.id = r.U8(), s.count = r.U16();
}
void Get(ByteReader& r, DropAdd& m) { m.dropId = r.U32(), m.pos = GetVec(r), m.item = r.U8(); }
void Get(ByteReader& r, DropGone& m) { m.dropId = r.U32(), m.byPlayer = r.U32(); }
void Get(ByteReader& r, Hit& m) { m.seq = r.U32(), m.creature = r.U32(); }
void Get(ByteReader& r, Respawn& m) { m.seq = r.U32(); }
// Only Enemy and Boss pass, by the same kind of gapless range as the refusal codes, so a new kind
// has to widen it.
void Get(ByteReader& r, CreatureAdd& m) {
    m.id = r.U32();
    const uint8_t kind = r.U8();
    if (kind < uint8_t(CreatureKind::Enemy) || kind > uint8_t(CreatureKind::Boss)) r.Fail();
    m.kind = CreatureKind(kind);
    m.pos = GetVec(r), m.yaw = r.F32(), m.health = r.F32();
}
void Get(ByteReader& r, CreatureMoves& m) {
    const size_t n = r.U8();
    if (n > kMaxCreatures) return r.Fail();
    m.moves.resize(n);
    for (CreatureMove& c : m.moves)
        c.id = r.U32(), c.x = int16_t(r.U16()), c.y = int16_t(r.U16()), c.z = int16_t(r.U16()), c.yaw = r.U8();
}
void Get(ByteReader& r, CreatureHurt& m) { m.id = r.U32(), m.health = r.F32(), m.byPlayer = r.U32(); }
void Get(ByteReader& r, CreatureGone& m) {
    m.id = r.U32(), m.died = r.U8();
    if (m.died > 1) r.Fail();
}

// Fills a T and hands it on only if the reader is still good, so a message cut short anywhere
// gives nothing rather than a half-filled one.
template <class T>
std::optional<Message> Read(ByteReader& r) {
    T m;
    Get(r, m);
    if (!r.ok()) return std::nullopt;
    return Message(std::move(m));
}

// A byte that matches no case, such as 7, falls through to nullopt with the reader still good,
// which is how Decode tells an unknown type from a damaged message. Kinds of both directions are
// read, so the receiver has to sort out those not meant for it.
std::optional<Message> ReadOfType(MsgType type, ByteReader& r) {
    switch (type) {
    case MsgType::Hello: return Read<Hello>(r);
    case MsgType::Move: return Read<Move>(r);
    case MsgType::Strike: return Read<Strike>(r);
    case MsgType::Place: return Read<Place>(r);
    case MsgType::Welcome: return Read<Welcome>(r);
    case MsgType::Refuse: return Read<Refuse>(r);
    case MsgType::ChunkCells: return Read<ChunkCells>(r);
    case MsgType::Cell: return Read<Cell>(r);
    case MsgType::Crack: return Read<Crack>(r);
    case MsgType::Poses: return Read<Poses>(r);
    case MsgType::Joined: return Read<Joined>(r);
    case MsgType::Left: return Read<Left>(r);
    case MsgType::Correct: return Read<Correct>(r);
    case MsgType::Inventory: return Read<Inventory>(r);
    case MsgType::DropAdd: return Read<DropAdd>(r);
    case MsgType::DropGone: return Read<DropGone>(r);
    case MsgType::Hit: return Read<Hit>(r);
    case MsgType::Respawn: return Read<Respawn>(r);
    case MsgType::CreatureAdd: return Read<CreatureAdd>(r);
    case MsgType::CreatureMoves: return Read<CreatureMoves>(r);
    case MsgType::CreatureHurt: return Read<CreatureHurt>(r);
    case MsgType::CreatureGone: return Read<CreatureGone>(r);
    }
    return std::nullopt;
}

} // namespace

CreatureMove CreatureMove::Of(uint32_t id, glm::vec3 pos, float yawDegrees) {
    auto fixed = [](float v) { return int16_t(std::clamp(std::lround(v * kUnit), -32767l, 32767l)); };
    const float turns = yawDegrees / 360.0f;
    // Taking off the floor brings any heading into one turn: -90 degrees is -0.25, then 0.75, then
    // 192, which reads back as 270. The mask is for headings just under a full turn: 359.9 rounds
    // to 256, which must become 0.
    const long yaw = std::lround((turns - std::floor(turns)) * 256.0f) & 255;
    return CreatureMove{id, fixed(pos.x), fixed(pos.y), fixed(pos.z), uint8_t(yaw)};
}

// No limit is tested here: the caller keeps counts, texts and the total size within the protocol's
// limits, or the other side's Decode refuses the message.
std::vector<uint8_t> Encode(const Message& message) {
    ByteWriter w;
    std::visit([&w](const auto& m) { w.U8(uint8_t(TypeOf(m))), Put(w, m); }, message);
    return std::move(w.bytes());
}

// Judges form only; whether the values make sense in the game is the caller's to decide. `why` may
// be null, and it is left as it was on success.
std::optional<Message> Decode(std::span<const uint8_t> bytes, std::string* why) {
    auto fail = [why](const char* what) {
        if (why) *why = what;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("an empty message");
    if (bytes.size() > kMaxMessageBytes) return fail("a message over the size limit");
    ByteReader r(bytes);
    std::optional<Message> m = ReadOfType(MsgType(r.U8()), r);
    // The reader's state must be asked here, after the read. A Respawn, for one, is 5 bytes: with
    // 4 it is cut short, with 6 it passes this line and fails the next.
    if (!m) return fail(r.ok() ? "a message of an unknown type" : "a message cut short or with a bad field");
    if (!r.atEnd()) return fail("a message with bytes after its end");
    return m;
}

// The switch has no default, so a compiler can warn when a new code lacks its words; the last line
// serves values outside the enum.
const char* RefuseWords(RefuseCode code) {
    switch (code) {
    case RefuseCode::Full: return "the game is full";
    case RefuseCode::WrongPassword: return "wrong password";
    case RefuseCode::WrongVersion: return "the host runs another version of the game";
    case RefuseCode::NameTaken: return "that name is already playing";
    case RefuseCode::BadName: return "that name cannot be used";
    case RefuseCode::Malformed: return "a broken message";
    case RefuseCode::Flood: return "too many messages";
    case RefuseCode::Cheat: return "a move or edit the game does not allow";
    case RefuseCode::HostClosing: return "the host closed the game";
    case RefuseCode::TooSlow: return "the connection is too slow";
    }
    return "refused";
}

} // namespace net
