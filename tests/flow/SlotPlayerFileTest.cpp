// The player file of a save slot: what is written reads back the same, and any
// damage (cut short, a flipped bit, a wrong number of slots, another version, not
// the file at all) reads as damage, never as another place or inventory.
#include <string>

#include "flow/SlotPlayerFile.h"

namespace {

PlayerState Sample() {
    PlayerState s;
    s.feet = {70.0f, 15.52f, -3.25f};
    s.yaw = 271.125f;
    s.pitch = -12.5f;
    s.inventory.assign(36, {});
    s.inventory[0] = {2, 998};
    s.inventory[5] = {5, 3};
    s.inventory[35] = {6, 1};
    return s;
}

} // namespace

TEST(SlotPlayerFile, WhatIsWrittenReadsBackBitForBit) {
    const PlayerState s = Sample();
    std::string error;
    const std::optional<PlayerState> back = SlotPlayerFile::Decode(SlotPlayerFile::Encode(s), 36, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->feet, s.feet);
    EXPECT_EQ(back->yaw, s.yaw);
    EXPECT_EQ(back->pitch, s.pitch);
    ASSERT_EQ(back->inventory.size(), 36u);
    for (size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(back->inventory[i].id, s.inventory[i].id) << i;
        EXPECT_EQ(back->inventory[i].count, s.inventory[i].count) << i;
    }
}

TEST(SlotPlayerFile, DamageReadsAsDamage) {
    const std::string good = SlotPlayerFile::Encode(Sample());
    std::string flipped = good;
    flipped[30] ^= 0x01;
    std::string digit = good;  // a digit for a digit: still well formed, only the sum knows
    digit[good.find("998")] = '9' - 1;
    PlayerState fewer = Sample();
    fewer.inventory.pop_back();
    const struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"without its last newline", good.substr(0, good.size() - 1)},
        {"a flipped bit", flipped},
        {"another count", digit},
        {"35 slots", SlotPlayerFile::Encode(fewer)},
        {"a world file's bytes", std::string("\x78\x01\x63\x60", 4)},
        {"twice over", good + good},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SlotPlayerFile::Decode(c.text, 36, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}
