// A name over another player's body, where the GUI draws it: the camera gives the
// point in its viewport's pixels, the GUI works in the window's units, and on a
// display of high density (a phone's browser) the two differ.
#include <gtest/gtest.h>

#include "net/play/NetWorldView.h"

TEST(NetWorldViewNames, ANameSitsOverThePointTheCameraSeesAtAnyPixelDensity) {
    struct Case {
        glm::ivec2 viewport;
        glm::vec2 gui;
    };
    // The middle of the view, a quarter from the left and from the top.
    for (const Case& c : {Case{{1280, 720}, {1280.0f, 720.0f}}, Case{{780, 1688}, {390.0f, 844.0f}},
                          Case{{2532, 1170}, {844.0f, 390.0f}}}) {
        const glm::vec2 vp(c.viewport);
        const glm::vec2 middle = net::NetWorldView::NamePlace({vp.x * 0.5f, vp.y * 0.5f, 5.0f}, c.viewport, c.gui);
        EXPECT_FLOAT_EQ(middle.x, c.gui.x * 0.5f) << c.viewport.x << " x " << c.viewport.y;
        EXPECT_FLOAT_EQ(middle.y, c.gui.y * 0.5f) << c.viewport.x << " x " << c.viewport.y;
        const glm::vec2 corner = net::NetWorldView::NamePlace({vp.x * 0.25f, vp.y * 0.75f, 5.0f}, c.viewport, c.gui);
        EXPECT_FLOAT_EQ(corner.x, c.gui.x * 0.25f);
        EXPECT_FLOAT_EQ(corner.y, c.gui.y * 0.25f);
    }
}
