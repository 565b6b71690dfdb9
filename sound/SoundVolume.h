#pragma once
// The sound manager's own channel volumes, 0 to 1, and a mute for all of them. The
// player's master volume acts on top (the listener's gain).
struct SoundVolume {
    float BGM = 1.0f;
    float Voice = 1.0f;
    float SE = 1.0f;
    bool Mute = false;

    void Init() { *this = SoundVolume{}; }
};
