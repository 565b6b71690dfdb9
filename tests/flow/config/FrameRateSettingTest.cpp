// The frame-rate choice: stored, read back within its choices, stepped round them.
#include <gtest/gtest.h>

#include "flow/config/FrameRateSetting.h"
#include "platform/store/KeyValueStore.h"

// Checks the setting from two sides: stepping with Next() through its labels, and going through
// the store, where caps it offers come back unchanged and other integers load as 0.
TEST(FrameRateSetting, StepsRoundItsChoicesAndReadsOnlyThoseBack) {
    FrameRateSetting s;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(s.Text());
        s = s.Next();
    }
    // Six labels for five choices: the step after "Unlimited" wraps to the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"Vsync", "30 fps", "60 fps", "120 fps", "Unlimited", "Vsync"}));

    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    for (int stored : {60, -1, 0}) {
        FrameRateSetting{stored}.Save(store);
        EXPECT_EQ(FrameRateSetting::Load(store).cap, stored);
    }
    for (int odd : {45, 1000000, -7}) {
        store.SetInt(FrameRateSetting::kKey, odd);
        EXPECT_EQ(FrameRateSetting::Load(store).cap, 0) << odd << " reads as the default";
    }
    // Other tests use Default() too, so the key is removed.
    store.DeleteKey(FrameRateSetting::kKey);
}
