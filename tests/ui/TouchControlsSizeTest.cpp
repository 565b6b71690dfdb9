// The on-screen controls as a phone player meets them: big enough to hit and read
// at the button size a new player has, and never touching one another at any
// button size on landscape screens from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/G_GameData.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/ui/UIPainter.h"

using namespace pf;

namespace {

// A control as a finger sees it: a circle.
struct Disc {
    std::string name;
    glm::vec2 center;
    float radius;
};

std::vector<Disc> Discs(const TouchControls& tc) {
    std::vector<Disc> out{{std::string(TouchControls::kStickName), tc.stickCenter(), tc.stickRadius()}};
    for (const TouchButton& b : tc.buttons()) out.push_back({b.name, b.anchor, tc.RadiusOf(b)});
    return out;
}

// The smallest control a finger hits reliably, across, on a 1280 x 720 screen.
constexpr float kSmallestControlPx = 64.0f;

// The button size of a player who never moved the slider, and the controls' own.
const float kDefaultScales[] = {G_GameData::kDefaultButtonScale, 0.5f};

} // namespace

TEST(TouchControlsSizeTest, AtTheDefaultButtonSizeEveryControlIsBigEnoughToHitAndRead) {
    // The GUI's own font measures the labels.
    Engine engine;
    InputSystem input;
    GuiSystem gui(nullptr, &input);
    for (float scale : kDefaultScales) {
        SCOPED_TRACE(::testing::Message() << "button scale " << scale);
        TouchControls tc;
        tc.SetButtonScale(scale);
        tc.Relayout(1280, 720);
        for (const Disc& d : Discs(tc)) {
            EXPECT_GE(d.radius * 2.0f, kSmallestControlPx) << d.name;
        }
        for (const TouchButton& b : tc.buttons()) {
            const float r = tc.RadiusOf(b);
            const float size = TouchLabelSize(b.label, r);
            EXPECT_GE(size, kMinTouchLabelPx) << b.name;
            // Clear of the ring on either side.
            EXPECT_LE(UIPainter::MeasureText(b.label, size).x, r * 1.9f) << b.label << " is wider than its circle";
        }
    }
}

TEST(TouchControlsSizeTest, OnPhoneScreensEveryButtonTakesAFingertipAndItsLabelFitsInside) {
    // Window pixels are CSS pixels in the browser, so these are phones held either way.
    Engine engine;
    InputSystem input;
    GuiSystem gui(nullptr, &input);
    const glm::ivec2 screens[] = {{320, 480}, {480, 320}, {390, 844}, {844, 390}, {360, 640}};
    for (glm::ivec2 s : screens) {
        for (float scale : kDefaultScales) {
            SCOPED_TRACE(::testing::Message() << s.x << "x" << s.y << " at button scale " << scale);
            TouchControls tc;
            tc.SetButtonScale(scale);
            tc.Relayout(s.x, s.y);
            const std::vector<Disc> discs = Discs(tc);
            for (size_t i = 0; i < discs.size(); ++i) {
                const Disc& a = discs[i];
                EXPECT_GE(a.radius * 2.0f, 44.0f) << a.name;
                EXPECT_GE(a.center.x - a.radius, 0.0f) << a.name;
                EXPECT_LE(a.center.x + a.radius, float(s.x)) << a.name;
                EXPECT_GE(a.center.y - a.radius, 0.0f) << a.name;
                EXPECT_LE(a.center.y + a.radius, float(s.y)) << a.name;
                for (size_t j = i + 1; j < discs.size(); ++j) {
                    const Disc& b = discs[j];
                    EXPECT_GT(glm::distance(a.center, b.center), a.radius + b.radius)
                        << a.name << " touches " << b.name;
                }
            }
            for (const TouchButton& b : tc.buttons()) {
                const float r = tc.RadiusOf(b);
                const float size = TouchLabelSize(b.label, r);
                EXPECT_GE(size, kMinTouchLabelPx) << b.label;
                EXPECT_LE(UIPainter::MeasureText(b.label, size).x, r * TouchControls::kLabelRoom)
                    << b.label << " spills out of its circle";
            }
        }
    }
}

TEST(TouchControlsSizeTest, TheInventoryButtonReadsAsTheWordWhileItsInputKeepsItsName) {
    TouchControls tc;
    const TouchButton* b = tc.FindButton("Inventry");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->label, "Inventory");
    bool drawn = false;
    for (const TouchDrawItem& item : tc.DrawList()) drawn = drawn || item.label == "Inventory";
    EXPECT_TRUE(drawn);
}

TEST(TouchControlsSizeTest, NoTwoControlsTouchAtAnyButtonSizeFrom4by3To21by9) {
    const glm::ivec2 screens[] = {{1024, 768}, {1280, 960}, {1280, 720}, {1920, 1080}, {2400, 1080},
                                  {2560, 1080}, {3440, 1440}, {800, 600}, {854, 480}};
    const float scales[] = {0.0f, G_GameData::kDefaultButtonScale, 0.5f, 0.75f, 1.0f};
    for (glm::ivec2 s : screens) {
        for (float scale : scales) {
            SCOPED_TRACE(::testing::Message() << s.x << "x" << s.y << " at button scale " << scale);
            TouchControls tc;
            tc.SetButtonScale(scale);
            tc.Relayout(s.x, s.y);
            const std::vector<Disc> discs = Discs(tc);
            for (size_t i = 0; i < discs.size(); ++i) {
                const Disc& a = discs[i];
                EXPECT_GE(a.center.x - a.radius, 0.0f) << a.name;
                EXPECT_LE(a.center.x + a.radius, float(s.x)) << a.name;
                EXPECT_GE(a.center.y - a.radius, 0.0f) << a.name;
                EXPECT_LE(a.center.y + a.radius, float(s.y)) << a.name;
                for (size_t j = i + 1; j < discs.size(); ++j) {
                    const Disc& b = discs[j];
                    EXPECT_GT(glm::distance(a.center, b.center), a.radius + b.radius)
                        << a.name << " touches " << b.name;
                }
            }
        }
    }
}
