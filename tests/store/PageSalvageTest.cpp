// The page walk reads any bytes at all: spoilt, cut or random ones give rows the store
// could have written, or nothing, and never a read outside the file.
#include <cstdint>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/PageSalvage.h"
#include "tests/store/StoreTestDir.h"

using pf::PageSalvage;

namespace {

constexpr uint32_t kId = 0x43634B76;

using PageSalvageTest = StoreTestDir;

TEST_F(PageSalvageTest, SpoiltBytesGiveOnlyRowsTheStoreWrote) {
    {
        pf::KeyValueStore store(path);
        for (int i = 0; i < 60; ++i) {
            store.SetInt("n" + std::to_string(i), i);
            // Every third value spills onto overflow pages.
            store.SetString("s" + std::to_string(i), std::string(i % 3 == 0 ? 5000 : 40, char('a' + i % 26)));
        }
    }
    const std::string original = ReadBytes(path);
    ASSERT_EQ(PageSalvage::Rows(original, kId, 1).size(), 120u) << "a whole file reads whole";
    uint32_t x = 99;
    auto next = [&] { return x = x * 1664525u + 1013904223u; };
    for (int round = 0; round < 300; ++round) {
        std::string bytes = original;
        // A few random bytes anywhere, and now and then a cut.
        for (int i = 0; i < 1 + int(next() % 40); ++i) bytes[next() % bytes.size()] = char(next() >> 24);
        if (round % 4 == 0) bytes.resize(next() % bytes.size());
        for (const auto& [key, row] : PageSalvage::Rows(bytes, kId, 1)) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(row.kind >= 1 && row.kind <= 3);
            if (row.kind == 3) {
                EXPECT_EQ(row.valueType, SQLITE_TEXT);
            } else {
                EXPECT_EQ(row.valueType, SQLITE_INTEGER);
            }
        }
    }
}

TEST_F(PageSalvageTest, AHeaderThatReadsMustNameUs) {
    { pf::KeyValueStore(path).SetInt("volume", 3); }
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(PageSalvage::Rows(bytes, kId, 1).size(), 1u);
    EXPECT_TRUE(PageSalvage::Rows(bytes, kId ^ 0x3, 1).empty()) << "two bits off: another program's id";
    EXPECT_TRUE(PageSalvage::Rows(bytes, kId, 7).empty()) << "another layout";
    EXPECT_EQ(PageSalvage::Rows(bytes, kId ^ 0x100, 1).size(), 1u) << "one bit off: damage";
    EXPECT_TRUE(PageSalvage::Rows("", kId, 1).empty());
    EXPECT_TRUE(PageSalvage::Rows(std::string(70000, '\x0a'), kId, 1).empty());
}

} // namespace
