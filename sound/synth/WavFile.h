#pragma once
// Plain 16-bit PCM WAV files of our clips, so they can be listened to outside the game.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/synth/SynthClip.h"

std::vector<uint8_t> EncodeWav(const SynthClip& clip);
// Writes atomically (a temporary file renamed over `path`); false if it could not.
bool WriteWav(const std::string& path, const SynthClip& clip);
