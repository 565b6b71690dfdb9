/*
 * Keeps a record for each player name and turns the whole book into bytes and back, and holds the
 * stacking rule for inventories. The bytes are magic, version and count, then for each player the
 * name, five floats and the slots. Slot count and field order are not written down in them, so a
 * change to either, kInventorySlots included, needs a new kVersion.
 */
#include "net/PlayerBook.h"

#include "net/NetBytes.h"
#include "net/PlayerName.h"
#include "world/ItemBase.h"

namespace net {
namespace {

constexpr uint32_t kMagic = 0x4c504343;  // "CCPL"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxRecords = 100000;

} // namespace

// The whole count goes into one slot and is never split. The sum must stay below the cap: were it
// 64, a stack of 60 would take 3 more but not 4.
bool AddToInventory(Inventory& inventory, uint8_t id, int count) {
    if (id == 0 || count <= 0) return false;
    for (Slot& s : inventory.slots)
        if (s.id == id && s.count > 0 && int(s.count) + count < ItemBase::_cap) return s.count = uint16_t(s.count + count), true;
    for (Slot& s : inventory.slots)
        if (s.id == 0 || s.count == 0) return s = Slot{id, uint16_t(count)}, true;
    return false;
}

const PlayerRecord* PlayerBook::Find(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

std::vector<uint8_t> PlayerBook::Encode() const {
    ByteWriter w;
    w.U32(kMagic), w.U32(kVersion), w.U32(uint32_t(records_.size()));
    for (const auto& [name, r] : records_) {
        w.Str8(name);
        w.F32(r.pos.x), w.F32(r.pos.y), w.F32(r.pos.z), w.F32(r.yaw), w.F32(r.pitch);
        for (const Slot& s : r.inventory.slots) w.U8(s.id), w.U16(s.count);
    }
    return std::move(w.bytes());
}

// `why` must not be null here. Records gather in a local map that replaces the book only once
// every byte is accounted for; a name that comes twice keeps its last record.
bool PlayerBook::Decode(std::span<const uint8_t> bytes, std::string* why) {
    records_.clear();
    ByteReader r(bytes);
    uint32_t magic = r.U32(), version = r.U32(), count = r.U32();
    if (!r.ok() || magic != kMagic) return *why = "not a player file", false;
    if (version != kVersion) return *why = "a player file of version " + std::to_string(version), false;
    if (count > kMaxRecords) return *why = "a player file with too many players", false;
    std::map<std::string, PlayerRecord> read;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string name = r.Str8(kMaxNameBytes);
        PlayerRecord rec;
        rec.pos.x = r.F32(), rec.pos.y = r.F32(), rec.pos.z = r.F32(), rec.yaw = r.F32(), rec.pitch = r.F32();
        for (Slot& s : rec.inventory.slots) s.id = r.U8(), s.count = r.U16();
        if (!IsPlayerName(name)) r.Fail();
        read[name] = rec;
    }
    if (!r.ok() || !r.atEnd()) return *why = "a player file cut short or damaged", false;
    records_ = std::move(read);
    return true;
}

} // namespace net
