// The save mark: what it reads through a save that works and one that fails, on
// the unscaled clock (saves run paused too), and that it stays through the change
// to the title and is not doubled by the next visit to play.
#include <filesystem>
#include <fstream>

#include "flow/SaveMark.h"
#include "flow/SlotAutosave.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "scenes/SceneHud.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/SavingPlayScene.h"

using namespace flow_test;

namespace {

class SaveMarkTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        Register("scene_game", [](pf::Engine& e) {
            BuildSavingPlayScene(e);
            BuildSaveMark(e);
        });
        data()._NowSaveData = 1;
        Load("scene_game");
    }
    SaveMark& mark() { return *SaveMark::Ins(); }
    void SaveNow() {
        InFrame([this] { engine->FindObjectOfType<SlotAutosave>()->SaveNow("asked by the test"); });
    }
};

} // namespace

TEST_F(SaveMarkTest, ASaveReadsSavingThenSavedThenFades) {
    EXPECT_EQ(mark().text(), "") << "nothing shows before a save";
    pf::Time::setTimeScale(0.0f);  // as in the configuration window
    SaveNow();
    EXPECT_TRUE(std::filesystem::exists(dir / "slot1" / "world.dat"));
    EXPECT_EQ(mark().text(), "Saving...");
    Seconds(0.5f);
    EXPECT_EQ(mark().text(), "Saving...");
    Seconds(0.2f);
    EXPECT_EQ(mark().text(), "Saved");
    Seconds(SaveMark::kSavedSeconds);
    EXPECT_EQ(mark().text(), "Saved") << "fading";
    EXPECT_LT(mark()._label->color.a, 1.0f);
    Seconds(float(SaveMark::kFadeSeconds));
    EXPECT_EQ(mark().text(), "");
    EXPECT_EQ(mark().phase(), SaveMark::Phase::Idle);
    pf::Time::setTimeScale(1.0f);
}

TEST_F(SaveMarkTest, AFailedSaveReadsNotSavedWithTheReasonForLonger) {
    {
        std::ofstream block(dir / "slot1");
        block << "x";
    }
    SaveNow();
    EXPECT_EQ(mark().phase(), SaveMark::Phase::Failed);
    const std::string expected = "Not saved\nThe save folder cannot be made: something else is in its place.";
    EXPECT_EQ(mark().text(), expected);
    Seconds(float(SaveMark::kFailedSeconds) - 0.5f);
    EXPECT_EQ(mark().text(), expected);
    Seconds(1.1f);
    EXPECT_EQ(mark().text(), "");

    // A save that works after it tells so, as any other.
    std::filesystem::remove(dir / "slot1");
    SaveNow();
    EXPECT_EQ(mark().text(), "Saving...");
}

TEST_F(SaveMarkTest, TheMarkStaysThroughTheTitleAndTheNextPlayKeepsIt) {
    SaveMark* first = &mark();
    SaveNow();
    Load("scene_mainmenu");
    ASSERT_EQ(SaveMark::Ins(), first);
    EXPECT_EQ(first->text(), "Saving...");
    Seconds(0.7f);
    EXPECT_EQ(first->text(), "Saved");
    Load("scene_game");
    Frame();
    EXPECT_EQ(engine->FindObjectsOfType<SaveMark>().size(), 1u);
    EXPECT_EQ(SaveMark::Ins(), first);
}
