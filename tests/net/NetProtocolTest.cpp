/*
 * Checks the byte forms that messages, zipped chunks and the player book take, plus the
 * inventory's stacking rule. Each form is tried both ways: good data must come back the same, and
 * damaged data must be refused. Several damaged inputs are real encoder output patched at fixed
 * offsets, so a change to a message's field order or width means moving those offsets too. What a
 * refusal leaves behind differs: a failed unzip leaves the target grid as it was, while a failed
 * book decode leaves the book empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "net/ChunkZip.h"
#include "net/NetBytes.h"
#include "net/NetProtocol.h"
#include "net/PlayerBook.h"

using namespace net;

namespace {

// The round-trip test walks just this list, so a new message kind is covered only once it has an
// entry here.
std::vector<Message> OneOfEach() {
    Inventory inv;
    inv.slots[0] = {2, 12};
    inv.slots[35] = {5, 1};
    return {Hello{kProtocolVersion, "alice", "pw"},
            Move{7, {1.5f, 20.25f, -3.0f}, 0.5f, -0.25f},
            Strike{8, 10, 11, 12},
            Place{9, 1, 2, 3, 2},
            Welcome{kProtocolVersion, 4, 128, 32, 128, 16, {64, 25, 40}, 1.0f, 0.0f, 128},
            Refuse{RefuseCode::NameTaken, "\"alice\" is already playing"},
            ChunkCells{1, 0, 2, {1, 2, 3, 4}},
            Cell{5, 6, 7, 0, 3, 99},
            Crack{5, 6, 7, 1},
            Poses{{{1, {1, 2, 3}, 0.1f, 0.2f}, {2, {4, 5, 6}, 0.3f, 0.4f}}},
            Joined{3, "bob"},
            Left{3, "connection lost"},
            Correct{{9, 8, 7}},
            inv,
            DropAdd{11, {1, 2, 3}, 4},
            DropGone{11, 3},
            Hit{12, 40},
            Respawn{13},
            CreatureAdd{40, CreatureKind::Boss, {15, 12.5f, 24}, -90.0f, 50.0f},
            CreatureMoves{{CreatureMove::Of(40, {15, 12.5f, 24}, 90.0f), CreatureMove::Of(41, {-3, 0, 127.5f}, -1.0f)}},
            CreatureHurt{41, -3.0f, 4},
            CreatureGone{41, 1}};
}

} // namespace

TEST(NetProtocol, EveryMessageComesBackAsItWasSent) {
    for (const Message& m : OneOfEach()) {
        std::string why;
        std::vector<uint8_t> bytes = Encode(m);
        std::optional<Message> back = Decode(bytes, &why);
        ASSERT_TRUE(back) << "type " << int(bytes[0]) << ": " << why;
        EXPECT_EQ(back->index(), m.index());
        // Encoding the decoded message again compares every byte sent, without needing an equality
        // operator on each message type. Creature moves pass too, because CreatureMove::Of has
        // already rounded their values before the first encoding.
        EXPECT_EQ(Encode(*back), bytes) << "type " << int(bytes[0]);
    }
}

TEST(NetProtocol, BytesThatAreNotExactlyOneMessageAreRefused) {
    std::vector<uint8_t> move = Encode(Move{1, {1, 2, 3}, 0, 0});
    std::vector<uint8_t> nan = move;
    const float bad = std::numeric_limits<float>::quiet_NaN();
    // Offset 5 skips the type byte and the four-byte sequence number, landing on the x position.
    // The length stays right, so only the value can cause the refusal.
    std::memcpy(nan.data() + 5, &bad, 4);
    std::vector<uint8_t> longName = Encode(Hello{kProtocolVersion, std::string(200, 'a'), ""});
    ByteWriter manyPoses;
    manyPoses.U8(uint8_t(MsgType::Poses)), manyPoses.U16(uint16_t(kMaxPlayers + 1));
    ByteWriter hugeBlob;
    // The length claims 4294967295 bytes and none follow. Adding it to a 32-bit read position
    // would wrap round, so a bounds check has to compare it with the bytes left.
    hugeBlob.U8(uint8_t(MsgType::ChunkCells)), hugeBlob.I32(0), hugeBlob.I32(0), hugeBlob.I32(0), hugeBlob.U32(0xffffffffu);
    std::vector<uint8_t> badCode = Encode(Refuse{RefuseCode::Full, "x"});
    badCode[1] = 0;
    std::vector<uint8_t> badKind = Encode(CreatureAdd{1, CreatureKind::Enemy, {}, 0, 2});
    // One type byte and a four-byte id come first, which puts the kind at index 5.
    badKind[5] = 3;
    ByteWriter manyMoves;
    // The count travels in one byte, so kMaxCreatures + 1 has to stay within 255; past that the
    // cast would wrap to a small, acceptable count.
    manyMoves.U8(uint8_t(MsgType::CreatureMoves)), manyMoves.U8(uint8_t(kMaxCreatures + 1));
    std::vector<uint8_t> badGone = Encode(CreatureGone{1, 1});
    badGone.back() = 2;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> cut(move.begin(), move.end() - 1), trailing = move;
    trailing.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"unknown type", {200, 1, 2}},
        {"cut short", cut},
        {"bytes after the end", trailing},
        {"over the size limit", std::vector<uint8_t>(kMaxMessageBytes + 1, uint8_t(MsgType::Move))},
        {"a NaN position", nan},
        {"a name over its limit", longName},
        {"more poses than players", manyPoses.bytes()},
        {"a blob longer than the message", hugeBlob.bytes()},
        {"a refusal of no known code", badCode},
        {"a creature of no known kind", badKind},
        {"more creature moves than creatures", manyMoves.bytes()},
        {"a creature gone neither way", badGone},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check
        // below.
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(NetProtocol, ACreaturesPlaceTravelsTo164thOfAUnitAndItsHeadingToATurnsFraction) {
    struct Case {
        glm::vec3 pos;
        float yaw, backYaw;
    };
    const Case cases[] = {
        {{15.0f, 12.5f, 24.0f}, 0.0f, 0.0f},
        {{0.01f, -0.5f, 127.99f}, 359.0f, 358.59375f},
        {{64.3f, 31.7f, 3.3f}, -90.0f, 270.0f},
        {{600.0f, -600.0f, 0.0f}, 720.0f, 0.0f},  // beyond the range: held at its end
    };
    for (const Case& c : cases) {
        const CreatureMove m = CreatureMove::Of(1, c.pos, c.yaw);
        const glm::vec3 back = m.pos();
        const glm::vec3 want = glm::clamp(c.pos, glm::vec3(-32767.0f / 64), glm::vec3(32767.0f / 64));
        // Half a step is the most that rounding to nearest can lose. For 0.01, 0.64 steps round to
        // 1, which is 0.0156 and within 0.0078 of it; cutting down to 0 would miss by 0.01 and
        // fail.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], want[i], 0.5f / 64) << c.pos[i];
        // A turn has 256 steps of 1.40625 degrees: 359 is 255.3 steps, kept as 255, which reads
        // back as 358.59375. Headings wrap where positions clamp, so -90 returns as 270 and 720 as
        // 0.
        EXPECT_NEAR(m.yawDegrees(), c.backYaw, 1e-3f) << c.yaw;
    }
}

TEST(ChunkZip, AChunkTravelsWholeAndABadOneChangesNothing) {
    BlockGrid world(32, 16, 16);
    for (size_t i = 0; i < world.cells.size(); ++i) world.cells[i] = uint8_t(i % 3);
    ChunkCells zipped = ZipChunk(world, 16, 1, 0, 0);
    // 4096 is the chunk's raw size, 16 x 16 x 16 cells of one byte.
    EXPECT_LT(zipped.zipped.size(), 4096u);
    BlockGrid copy(32, 16, 16);
    std::string why;
    ASSERT_TRUE(UnzipChunk(zipped, 16, &copy, &why)) << why;
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) ASSERT_EQ(copy.at(x, y, z), world.at(x, y, z));
    EXPECT_EQ(copy.at(0, 0, 1), 0);  // the other chunk untouched

    BlockGrid before = copy;
    ChunkCells outside = zipped;
    // Chunk 2 would begin at x = 32, just past the last column of a grid 32 wide.
    outside.cx = 2;
    // Unzips to 512 cells where a chunk of side 16 needs 4096.
    ChunkCells shortData = ZipChunk(BlockGrid(8, 8, 8), 8, 0, 0, 0);
    shortData.cx = 0;
    BlockGrid badIds(16, 16, 16);
    badIds.cells.assign(badIds.cells.size(), 77);
    ChunkCells noKind = ZipChunk(badIds, 16, 0, 0, 0);
    ChunkCells garbage{0, 0, 0, {1, 2, 3, 4, 5}};
    for (const ChunkCells& bad : {outside, shortData, noKind, garbage}) {
        EXPECT_FALSE(UnzipChunk(bad, 16, &copy, &why));
        // Holds only if the coordinates, the length and every id are checked before the first cell
        // is written.
        EXPECT_EQ(copy, before) << why;
    }
}

TEST(PlayerBook, RecordsComeBackAndADamagedFileIsRefused) {
    PlayerBook book;
    PlayerRecord r{{10, 20, 30}, 1.5f, -0.5f, {}};
    ASSERT_TRUE(AddToInventory(r.inventory, 2, 3));
    book.Put("alice", r);
    book.Put("bob", PlayerRecord{});
    std::vector<uint8_t> bytes = book.Encode();
    PlayerBook back;
    std::string why;
    ASSERT_TRUE(back.Decode(bytes, &why)) << why;
    ASSERT_TRUE(back.Find("alice"));
    EXPECT_EQ(back.Find("alice")->pos, r.pos);
    EXPECT_EQ(back.Find("alice")->inventory.slots[0], (Slot{2, 3}));
    EXPECT_EQ(back.size(), 2u);

    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3), magic = bytes, longer = bytes;
    magic[0] ^= 1;
    longer.push_back(0);
    // The first failure has to clear the two records read above; the later ones start from an
    // empty book.
    for (const auto& bad : {std::vector<uint8_t>{}, cut, magic, longer}) {
        EXPECT_FALSE(back.Decode(bad, &why));
        EXPECT_EQ(back.size(), 0u);
    }
}

TEST(PlayerBook, TheInventoryStacksAsTheGamesDoes) {
    Inventory inv;
    ASSERT_TRUE(AddToInventory(inv, 1));
    ASSERT_TRUE(AddToInventory(inv, 1));
    ASSERT_TRUE(AddToInventory(inv, 2));
    EXPECT_EQ(inv.slots[0], (Slot{1, 2}));
    EXPECT_EQ(inv.slots[1], (Slot{2, 1}));
    // One more would make exactly 999, and that is already refused, so single adds fill a stack to
    // 998 at most. Slot 1 holds another kind, so the item opens slot 2.
    inv.slots[0].count = 998;  // the cap is 999: a stack that cannot take it is passed over
    ASSERT_TRUE(AddToInventory(inv, 1));
    EXPECT_EQ(inv.slots[2], (Slot{1, 1}));
    // With every slot holding kind 3, item 4 finds neither a stack of its own nor an empty slot.
    for (Slot& s : inv.slots) s = {3, 998};
    EXPECT_FALSE(AddToInventory(inv, 4));
    EXPECT_FALSE(AddToInventory(inv, 0));
}
