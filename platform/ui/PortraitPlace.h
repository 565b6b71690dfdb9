#pragma once
// Where a widget goes when its canvas stands upright (UIRoot::portraitWidth, a phone
// held upright): another position and size, or `cover`, which grows it, keeping its
// shape, until it covers the whole canvas (a backdrop, a picture, a "click anywhere"
// area). Its landscape place is the one it had when it woke; it goes back there
// when the screen turns. Applied when it wakes and whenever the screen's size
// changes; in between the game may move the widget as it likes.
#include <optional>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"

namespace pf {

class PortraitPlace : public ComponentT<PortraitPlace> {
public:
    std::optional<glm::vec2> position;  // canvas units, centre origin, y up
    std::optional<glm::vec2> size;
    std::optional<float> scale;  // of the widget and what it holds (a panel too wide)
    bool cover = false;

    // Places the widget for a screen of that size in pixels.
    void Place(glm::vec2 screen);

    void Awake() override;
    void Update() override;

private:
    bool saved_ = false;
    glm::vec2 placedFor_{-1.0f};
    glm::vec2 landscapePosition_{0.0f};
    glm::vec2 landscapeSize_{0.0f};
    glm::vec2 landscapeScale_{1.0f};
};

} // namespace pf
