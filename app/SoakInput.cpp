#include "app/SoakInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/automation/SyntheticKeys.h"

namespace {
constexpr std::array<SDL_Scancode, 4> kWalkKeys = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D};
constexpr float kFrameSeconds = 0.02f;  // choices are paced in frames at the soak's usual step
} // namespace

SoakInput::SoakInput(unsigned long long seed, int windowW, int windowH)
    : rng_(seed), centreX_(windowW / 2), centreY_(windowH / 2) {
    windowFrames_ = Frames(20.0f, 40.0f);
}

void SoakInput::BeginFrame() {
    for (int sc : releaseNext_) pf::PushKeyEvent(sc, false);
    releaseNext_.clear();
    if (--windowFrames_ <= 0) ToggleWindow();
    // With a window open only its own keys matter; a random click could press
    // "save and exit" and end the play this run is meant to exercise.
    if (open_ != Window::None) return;
    Walk();
    Look();
    Strike();
}

void SoakInput::Walk() {
    if (--walkFrames_ > 0) return;
    if (walkKey_ >= 0) pf::PushKeyEvent(walkKey_, false);
    // One stop in five; otherwise a direction, mostly forward so the streaming moves.
    float pick = Uniform(0.0f, 1.0f);
    walkKey_ = pick < 0.2f ? -1 : pick < 0.6f ? int(kWalkKeys[0]) : int(kWalkKeys[1 + int(Uniform(0.0f, 2.999f))]);
    if (walkKey_ >= 0) pf::PushKeyEvent(walkKey_, true);
    walkFrames_ = Frames(0.5f, 3.0f);
}

void SoakInput::Look() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = centreX_;
    e.motion.y = centreY_;
    e.motion.xrel = int(Uniform(-12.0f, 12.0f));
    // Pulled back towards the horizon: looking at its feet, the random player only
    // digs itself a pit and stays in it, and the streaming sees no movement.
    int dy = int(std::lround(Uniform(-4.0f, 4.0f) - 0.05f * float(pitchSum_)));
    pitchSum_ += dy;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void SoakInput::Strike() {
    if (strikeFrames_ > 0 && --strikeFrames_ == 0) PushButton(false);
    if (--idleFrames_ > 0) return;
    idleFrames_ = Frames(0.3f, 2.0f);
    float pick = Uniform(0.0f, 1.0f);
    if (pick < 0.15f) TapKey(SDL_SCANCODE_1);       // the claws
    else if (pick < 0.3f) TapKey(SDL_SCANCODE_2);   // the held item: strikes place stone
    else if (pick < 0.5f) TapKey(SDL_SCANCODE_SPACE);  // out of the pits the claws dig
    else if (strikeFrames_ == 0) {
        PushButton(true);
        strikeFrames_ = Frames(0.1f, 1.5f);
    }
}

void SoakInput::ToggleWindow() {
    if (open_ == Window::None) {
        // Let go of everything first, so no key stays held behind the window.
        if (walkKey_ >= 0) pf::PushKeyEvent(walkKey_, false);
        if (strikeFrames_ > 0) PushButton(false);
        walkKey_ = -1, walkFrames_ = 0, strikeFrames_ = 0;
        open_ = Uniform(0.0f, 1.0f) < 0.5f ? Window::Inventory : Window::Config;
        TapKey(open_ == Window::Inventory ? SDL_SCANCODE_I : SDL_SCANCODE_P);
        windowFrames_ = Frames(0.5f, 2.5f);
    } else {
        TapKey(open_ == Window::Inventory ? SDL_SCANCODE_I : SDL_SCANCODE_P);
        open_ = Window::None;
        windowFrames_ = Frames(15.0f, 45.0f);
    }
}

// Down now, up on the next frame: a press and a release, each in a frame of its own.
void SoakInput::TapKey(int scancode) {
    pf::PushKeyEvent(scancode, true);
    releaseNext_.push_back(scancode);
}

void SoakInput::PushButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = centreX_;
    e.button.y = centreY_;
    SDL_PushEvent(&e);
}

float SoakInput::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

int SoakInput::Frames(float loSeconds, float hiSeconds) {
    return std::max(1, int(Uniform(loSeconds, hiSeconds) / kFrameSeconds));
}
