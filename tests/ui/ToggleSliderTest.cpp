#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvents.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

class ToggleSliderTest : public UiFixture {
protected:
    // Three save slots in one group, as the save-slot menu lays them out, 100 px apart.
    void MakeSlots() {
        for (int i = 0; i < 3; ++i) {
            slots[i] = Add<Toggle>("slot" + std::to_string(i + 1), {float(i - 1) * 100.0f, 0}, {40, 40});
            slots[i]->group = 1;
            slots[i]->AddValueChanged([this, i](bool on) {
                events.push_back(std::to_string(i + 1) + (on ? "+" : "-") + UIEvents::CurrentSender()->name);
            });
        }
    }
    void Tap(glm::vec2 p) {
        router.Down(kMousePointer, p, Tree());
        router.Up(kMousePointer, p, Tree());
    }
    std::vector<bool> States() const { return {slots[0]->isOn(), slots[1]->isOn(), slots[2]->isOn()}; }

    Toggle* slots[3] = {};
    std::vector<std::string> events;
    PointerRouter router;
};

} // namespace

TEST_F(ToggleSliderTest, AGroupKeepsOneToggleOnUnderClicks) {
    MakeSlots();
    slots[1]->SetIsOn(true);  // the menu selects the recent slot from code
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

    Tap({500, 300});  // slot 3
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(events, (std::vector<std::string>{"2+slot2", "2-slot2", "3+slot3"}))
        << "each change is told, the one switched off with itself as sender";
    events.clear();
    Tap({500, 300});  // the one that is on stays on
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(events.empty());

    // From code a group may end with none on (no recent slot).
    for (Toggle* t : slots) t->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

    // A hidden member is still switched off, so it never comes back as a second "on".
    slots[0]->SetIsOn(true);
    slots[0]->gameObject()->SetActive(false);
    Tap({400, 300});
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleSliderTest, AToggleOnItsOwnFlipsAndOtherGroupsAreApart) {
    MakeSlots();
    Toggle* sound = Add<Toggle>("sound", {0, 200}, {40, 40});
    Toggle* other = Add<Toggle>("other", {0, -200}, {40, 40});
    other->group = 2;
    other->SetIsOn(true);
    slots[0]->SetIsOn(true);
    Tap({400, 100});
    EXPECT_TRUE(sound->isOn());
    Tap({400, 100});
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(other->isOn()) << "group 2 is not group 1";
    EXPECT_TRUE(slots[0]->isOn());
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->isOn());
}

TEST_F(ToggleSliderTest, SliderFollowsTheDragClampedAndRounded) {
    // 200 px wide from window x 300 to 500.
    Slider* s = Add<Slider>("volume", {0, 0}, {200, 20});
    std::vector<float> seen;
    s->AddValueChanged([&](float v) {
        seen.push_back(v);
        EXPECT_EQ(UIEvents::CurrentWidget(), s);
    });

    struct Step {
        float x;
        float want;
    };
    // Press at 350 (a quarter), drag through the middle and beyond both ends.
    router.Down(kMousePointer, {350, 300}, Tree());
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    for (Step st : std::vector<Step>{{400, 0.5f}, {700, 1.0f}, {250, 0.0f}, {480, 0.9f}}) {
        router.Move(kMousePointer, {st.x, 380}, Tree());  // off the slider vertically: still its drag
        EXPECT_FLOAT_EQ(s->value(), st.want) << "x " << st.x;
    }
    router.Up(kMousePointer, {480, 380}, Tree());
    router.Move(kMousePointer, {300, 300}, Tree());  // released: no longer follows
    EXPECT_FLOAT_EQ(s->value(), 0.9f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 1.0f, 0.0f, 0.9f}));

    // Whole numbers over 0..10: 47 % of the way rounds to 5, 44 % to 4.
    s->minValue = 0.0f;
    s->maxValue = 10.0f;
    s->wholeNumbers = true;
    struct Case {
        float x;
        float want;
    } cases[] = {{394, 5.0f}, {388, 4.0f}, {300, 0.0f}, {499, 10.0f}};
    for (const Case& c : cases) {
        router.Down(kMousePointer, {c.x, 300}, Tree());
        router.Up(kMousePointer, {c.x, 300}, Tree());
        EXPECT_FLOAT_EQ(s->value(), c.want) << "x " << c.x;
    }

    // From code: clamped, and only a change is told.
    seen.clear();
    s->SetValue(42.0f);  // clamps to the 10 it already has
    s->SetValue(2.6f);
    s->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    EXPECT_EQ(seen, (std::vector<float>{3.0f}));
}

TEST_F(ToggleSliderTest, ASteppedSliderSnapsAndATapJustInsideAnEndGivesTheEnd) {
    // 200 px wide from window x 300 to 500, 0..1 in twentieths, as the volume is.
    Slider* s = Add<Slider>("volume", {0, 0}, {200, 20});
    s->step = 0.05f;
    struct Case {
        float x;
        float want;
    } cases[] = {{301, 0.0f}, {499, 1.0f}, {300 + 200 * 0.5f + 1, 0.5f}, {300 + 200 * 0.26f, 0.25f}, {300 + 200 * 0.74f, 0.75f}};
    for (const Case& c : cases) {
        router.Down(kMousePointer, {c.x, 300}, Tree());
        router.Up(kMousePointer, {c.x, 300}, Tree());
        EXPECT_NEAR(s->value(), c.want, 1e-6f) << "x " << c.x;
    }
    // A range that is no whole number of steps still reaches its top end.
    s->minValue = 0.5f;
    s->maxValue = 20.0f;
    s->step = 0.5f;
    s->SetValue(19.9f);
    EXPECT_FLOAT_EQ(s->value(), 20.0f);
    s->SetValue(0.6f);
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // It says its value as it is asked to.
    EXPECT_EQ(s->ShownValue(), "");
    s->valueText = [](float v) { return std::to_string(int(v * 10)); };
    EXPECT_EQ(s->ShownValue(), "5");
}
