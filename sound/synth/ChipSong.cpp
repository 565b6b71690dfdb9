/*
 * Turns a song's text lines into samples. The parsers give each note or hit a step index,
 * RenderOnce converts steps to sample offsets, and RenderNote and RenderHit add their sound to one
 * shared float buffer through Mix. That buffer grows when a sound rings past its end, and
 * RenderChipLoop finds the tail to fold back by this extra length. Levels simply add up; they are
 * clamped only when ChipLoopClip converts to 16 bits.
 */
#include "sound/synth/ChipSong.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "sound/synth/SynthDsp.h"
#include "sound/synth/XorShift32.h"

namespace {

using synth::Advance;

// Splits on whitespace, so a bar mark is skipped only when it stands alone: "C5|" stays one token
// and is then rejected as a note.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        if (token != "|") out.push_back(token);
    }
    return out;
}

// "C#5" -> 73; -1 if it is not a note name.
int NoteNumber(const std::string& token) {
    static const int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.empty() || token[0] < 'A' || token[0] > 'G') return -1;
    int pc = kPitchClass[token[0] - 'A'];
    size_t i = 1;
    // An accidental may leave the range 0 to 11, and the octave sum absorbs it: Cb4 is 12 * 5 - 1
    // = 59, the same as B3. The lowest name, Cb0, gives 11, so no valid note collides with -1.
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) pc += token[i++] == '#' ? 1 : -1;
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return -1;
    return 12 * (token[i] - '0' + 1) + pc;
}

// Adds `sample(j)` for j in [0, count) at `start`, growing the buffer as needed.
template <class Fn>
void Mix(std::vector<float>& out, size_t start, size_t count, Fn&& sample) {
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    // Calls run once per sample in rising order. The callers depend on this, since their lambdas
    // carry phase, noise and filter state from one sample to the next.
    for (size_t j = 0; j < count; ++j) out[start + j] += sample(j);
}

float Wave(ChipWave wave, double phase, double step) {
    switch (wave) {
    case ChipWave::Pulse12: return synth::Pulse(phase, step, 0.125);
    case ChipWave::Pulse25: return synth::Pulse(phase, step, 0.25);
    case ChipWave::Pulse50: return synth::Pulse(phase, step, 0.5);
    case ChipWave::Triangle: return synth::Triangle(phase);
    }
    return 0.0f;
}

void RenderNote(std::vector<float>& out, size_t start, const ChipTrack& track, const ChipNote& note, float level,
                int rate, int samplesPerStep) {
    const size_t held = size_t(note.steps) * size_t(samplesPerStep);
    const size_t release = size_t(std::ceil(track.releaseSeconds * rate));
    const double hz = synth::MidiToHz(note.midi);
    double phase = 0.0;
    Mix(out, start, held + release, [&](size_t j) {
        const double t = double(j) / rate;
        // Vibrato eases in after the note has settled, the way a player would.
        const double vibratoDepth = track.vibratoSemitones * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        // The bend is in semitones and swings 5.5 times a second; dividing it by 12 below makes it
        // an octave fraction, and so a frequency ratio.
        const double bend = vibratoDepth * std::sin(2.0 * synth::kPi * 5.5 * t);
        const double step = hz * std::pow(2.0, bend / 12.0) / rate;
        float env = synth::Attack(t, 0.004) * (track.sustain + (1.0f - track.sustain) * synth::Decay(t, track.decaySeconds));
        // The release scales the envelope down from wherever it stands. With a release of 0
        // samples, j never reaches `held`, so nothing is divided by zero.
        if (j >= held) env *= 1.0f - float(j - held) / float(release);
        const float v = Wave(track.wave, phase, step) * env * level;
        // The phase is accumulated rather than computed from t, so the wave stays continuous while
        // vibrato changes the step.
        phase = Advance(phase, step);
        return v;
    });
}

// Every hit of a kind is the same sound, the way a chip plays one drum sample,
// which keeps each loop identical to the last.
void RenderHit(std::vector<float>& out, size_t start, char kind, float level, int rate) {
    // The seed depends on the kind alone and the filter starts at zero, so no state carries over
    // from an earlier hit.
    XorShift32 noise(uint32_t(kind) * 2654435761u);
    synth::StateVariableFilter filter;
    double phase = 0.0;
    const auto length = [&](double seconds) { return size_t(seconds * rate); };
    switch (kind) {
    case 'k':  // a sine that drops fast in pitch: the thump
        Mix(out, start, length(0.28), [&](size_t j) {
            const double t = double(j) / rate;
            // Starts at 155 Hz, is near 85 Hz after 35 ms and settles towards 45 Hz.
            const double hz = 45.0 + 110.0 * synth::Decay(t, 0.035);
            // The last factor is an attack run backwards: 1 until 20 ms before the end, then down
            // to zero. The decay alone would still be at about 0.04 there, and the cut would
            // click.
            const float v = synth::Sine(phase) * synth::Attack(t, 0.002) * synth::Decay(t, 0.09) * synth::Attack(0.28 - t, 0.02);
            phase = Advance(phase, hz / rate);
            return v * level;
        });
        break;
    case 's':  // band of noise over a short tone
        Mix(out, start, length(0.2), [&](size_t j) {
            const double t = double(j) / rate;
            filter.Process(noise.Bipolar(), 2400.0f, 1.2f, rate);
            const float tone = synth::Sine(phase) * synth::Decay(t, 0.04) * 0.5f;
            phase = Advance(phase, 185.0 / rate);
            const float env = synth::Attack(t, 0.001) * synth::Attack(0.2 - t, 0.02);
            return (filter.band * 0.9f * synth::Decay(t, 0.06) + tone) * env * level;
        });
        break;
    case 'h':
    case 'o': {  // bright noise only
        const double tau = kind == 'h' ? 0.018 : 0.09;
        const double seconds = kind == 'h' ? 0.07 : 0.3;
        Mix(out, start, length(seconds), [&](size_t j) {
            const double t = double(j) / rate;
            filter.Process(noise.Bipolar(), 3500.0f, 1.0f, rate);
            const float env = synth::Attack(t, 0.001) * synth::Decay(t, tau) * synth::Attack(seconds - t, 0.01);
            return filter.high * env * level * 0.5f;
        });
        break;
    }
    default: break;
    }
}

void RenderOnce(std::vector<float>& out, const ChipSong& song, size_t offset) {
    const size_t sps = size_t(song.samplesPerStep);
    for (const ChipTrack& track : song.tracks) {
        for (const ChipNote& note : ParseChipNotes(track.notes)) {
            RenderNote(out, offset + size_t(note.step) * sps, track, note, track.volume * song.gain, song.sampleRate,
                       song.samplesPerStep);
            // The echo is a second full rendering of the note, so it sounds once. With a volume of
            // 0.2 and an echo of 0.3 it plays at 0.06, before the song's gain. Late in the song it
            // can start past the last step.
            if (track.echo > 0.0f) {
                RenderNote(out, offset + size_t(note.step + track.echoSteps) * sps, track, note,
                           track.volume * track.echo * song.gain, song.sampleRate, song.samplesPerStep);
            }
        }
    }
    for (const ChipHit& hit : ParseChipDrums(song.drums)) {
        RenderHit(out, offset + size_t(hit.step) * sps, hit.kind, song.drumVolume * song.gain, song.sampleRate);
    }
}

} // namespace

std::vector<ChipNote> ParseChipNotes(const std::string& line, std::string* error) {
    std::vector<ChipNote> notes;
    bool holding = false;  // the last note is still sounding
    int step = 0;
    for (const std::string& token : Tokens(line)) {
        if (token == "-") {
            // `holding` is true only after a note was pushed, so back() is valid. A "-" after a
            // rest just takes up its step: "C5 - . -" gives one note of 2 steps in a line of 4.
            if (holding) ++notes.back().steps;
        } else if (token == ".") {
            holding = false;
        } else if (const int midi = NoteNumber(token); midi >= 0) {
            notes.push_back({step, 1, midi});
            holding = true;
        } else {
            // Only an empty `error` is written, which keeps the first bad token. The token still
            // counts as a step, so the notes after it stay in time.
            if (error && error->empty()) *error = token;
            holding = false;
        }
        ++step;
    }
    return notes;
}

std::vector<ChipHit> ParseChipDrums(const std::string& line, std::string* error) {
    std::vector<ChipHit> hits;
    int step = 0;
    for (const std::string& token : Tokens(line)) {
        if (token == "k" || token == "s" || token == "h" || token == "o") {
            hits.push_back({step, token[0]});
        } else if (token != "." && error && error->empty()) {
            *error = token;
        }
        ++step;
    }
    return hits;
}

int ChipStepCount(const std::string& line) { return int(Tokens(line).size()); }

int ChipSongSteps(const ChipSong& song) {
    int steps = ChipStepCount(song.drums);
    // Shorter lines are not repeated to fill the loop; they stay silent until the longest one
    // ends.
    for (const ChipTrack& track : song.tracks) steps = std::max(steps, ChipStepCount(track.notes));
    return steps;
}

std::vector<float> RenderChipSong(const ChipSong& song, int repeats) {
    const size_t loop = size_t(ChipSongSteps(song)) * size_t(song.samplesPerStep);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<float> out(loop * size_t(std::max(repeats, 0)), 0.0f);
    for (int r = 0; r < repeats; ++r) RenderOnce(out, song, loop * size_t(r));
    return out;
}

std::vector<float> RenderChipLoop(const ChipSong& song) {
    std::vector<float> out = RenderChipSong(song, 1);
    const size_t loop = size_t(ChipSongSteps(song)) * size_t(song.samplesPerStep);
    // Also keeps the modulo below from dividing by zero.
    if (loop == 0) return {};
    // The modulo lets a tail longer than the loop wrap more than once: with a loop of 100 samples,
    // sample 250 is added to sample 50.
    for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
    out.resize(loop);
    return out;
}

SynthClip ChipLoopClip(const ChipSong& song) {
    SynthClip clip;
    clip.sampleRate = song.sampleRate;
    clip.samples = synth::ToPcm16(RenderChipLoop(song));
    return clip;
}
