#pragma once
// A full-screen colour over everything, fading between two colours: clear to a
// colour (fade out), a colour to clear (fade in), or any pair. It runs on the frame
// clock, not game time, so it fades while the game is paused (time scale 0), and it
// belongs to the GUI system rather than a scene, so a fade-out that ends in a scene
// change stays covering the screen into the next scene until a fade-in starts.
//
// During the delay the start colour shows; after the fade the end colour stays. The
// completion callback runs once, when delay + duration have passed; it may start
// the next fade. Starting a fade drops the callback of the one it replaces.
#include <functional>

#include <glm/vec4.hpp>

namespace pf {

class FadeOverlay {
public:
    using Callback = std::function<void()>;

    void Start(glm::vec4 from, glm::vec4 to, float duration, float delay = 0.0f, Callback done = {});
    // Clear (the colour at alpha 0) to `color`.
    void FadeOut(glm::vec4 color, float duration, float delay = 0.0f, Callback done = {});
    // `color` to clear.
    void FadeIn(glm::vec4 color, float duration, float delay = 0.0f, Callback done = {});
    // Removes the overlay and any pending callback.
    void Clear();

    // Moves the fade on by `unscaledDt` seconds of frame clock.
    void Advance(float unscaledDt);

    // What covers the screen now; alpha 0 when nothing does.
    glm::vec4 color() const;
    bool running() const { return running_; }
    bool visible() const { return color().a > 0.0f; }

private:
    glm::vec4 from_{0.0f};
    glm::vec4 to_{0.0f};
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    double elapsed_ = 0.0;
    bool running_ = false;
    Callback done_;
};

} // namespace pf
