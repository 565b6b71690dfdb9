/*
 * Holds the two pieces as data for the chip renderer: a helper for each instrument sets its wave
 * and envelope, and each song function joins these with note lines, a drum line and a tempo. Keep
 * every line of a song at the same number of steps, as the longest sets the loop and a shorter one
 * would end in silence. The title has 4 bars of 16 steps, the play piece 8.
 */
#include "sound/synth/SynthMusic.h"

namespace {

// The closing " | " also separates this text from whatever is appended next; without it "C5" and
// "A3" would fuse into one bad token.
std::string Repeat(const std::string& bar, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bar + " | ";
    return out;
}

// An arpeggio bar: the four notes, four times over.
std::string Arp(const std::string& fourNotes) { return Repeat(fourNotes, 4); }

ChipTrack Lead(std::string notes) {
    ChipTrack t;
    t.wave = ChipWave::Pulse25;
    t.volume = 0.2f;
    t.notes = std::move(notes);
    t.decaySeconds = 0.25f;
    t.sustain = 0.55f;
    t.releaseSeconds = 0.06f;
    t.vibratoSemitones = 0.18f;
    t.echo = 0.3f;
    // Counted in steps, so the delay follows the tempo: about 0.43 s in the title and 0.3 s in the
    // play piece.
    t.echoSteps = 3;
    return t;
}

ChipTrack Arpeggio(std::string notes, float volume) {
    ChipTrack t;
    t.wave = ChipWave::Pulse12;
    t.volume = volume;
    t.notes = std::move(notes);
    // Shorter than one step in both songs, so each note has dropped most of the way to `sustain`
    // before the next begins.
    t.decaySeconds = 0.05f;
    t.sustain = 0.3f;
    t.releaseSeconds = 0.02f;
    return t;
}

ChipTrack Bass(std::string notes) {
    ChipTrack t;
    t.wave = ChipWave::Triangle;
    t.volume = 0.42f;
    t.notes = std::move(notes);
    t.decaySeconds = 0.2f;
    t.sustain = 0.75f;
    t.releaseSeconds = 0.03f;
    return t;
}

} // namespace

ChipSong TitleMusicSong() {
    ChipSong song;
    // A sixteenth at 105 BPM lasts 60 / 105 / 4 s, which at 22050 Hz is 3150 samples; 64 steps
    // make a loop of about 9.14 s.
    song.samplesPerStep = 3150;  // 105 BPM
    song.tracks.push_back(Lead(
        "E5 - - G5 - - C6 - - - B5 - G5 - - - | "
        "A5 - - - G5 - E5 - - - C5 - E5 - - - | "
        "F5 - - A5 - - C6 - - - A5 - F5 - G5 - | "
        "G5 - - - D5 - G5 - B5 - - - . . . ."));
    song.tracks.push_back(Arpeggio(Arp("C4 E4 G4 C5") + Arp("A3 C4 E4 A4") + Arp("F3 A3 C4 F4") + Arp("G3 B3 D4 G4"),
                                   0.06f));
    song.tracks.push_back(Bass(
        "C3 - C3 - G2 - G2 - C3 - C3 - G2 - B2 - | "
        "A2 - A2 - E3 - E3 - A2 - A2 - E3 - G2 - | "
        "F2 - F2 - C3 - C3 - F2 - F2 - A2 - C3 - | "
        "G2 - G2 - D3 - D3 - G2 - G2 - B2 - D3 -"));
    // Kept soft: this plays under the menus.
    song.drums = Repeat("k . h . s . h . k . h k s . h .", 3) + "k . h . s . h . k . h . s . s s";
    song.drumVolume = 0.22f;
    // Scales tracks and drums alike. Raising it or a volume raises the peak, and samples beyond
    // full scale are clipped.
    song.gain = 0.72f;  // peaks near 0.8 of full scale
    return song;
}

ChipSong PlayMusicSong() {
    ChipSong song;
    song.samplesPerStep = 2205;  // 150 BPM
    song.tracks.push_back(Lead(
        "A4 - C5 - E5 - A5 - G5 - E5 - C5 - D5 E5 | "
        "F5 - - - E5 - C5 - A4 - C5 - F5 - E5 - | "
        "E5 - G5 - C6 - - - B5 - G5 - E5 - G5 - | "
        "D5 - - - G5 - - - B4 - D5 - G5 - F5 - | "
        "E5 - A5 - - - E5 - C6 - B5 - A5 - E5 - | "
        "F5 - A5 - C6 - A5 - F5 - - - E5 - F5 - | "
        "G5 - - - B5 - - - D6 - C6 - B5 - G5 - | "
        "G#5 - - - B5 - - - E5 - - - . . . ."));
    song.tracks.push_back(Arpeggio(Arp("A3 C4 E4 A4") + Arp("F3 A3 C4 F4") + Arp("C4 E4 G4 C5") +
                                       Arp("G3 B3 D4 G4") + Arp("A3 C4 E4 A4") + Arp("F3 A3 C4 F4") +
                                       Arp("G3 B3 D4 G4") + Arp("E3 G#3 B3 E4"),
                                   0.07f));
    // The roots follow the arpeggio's chords bar by bar, A F C G A F G E, so a chord change has to
    // be made in both.
    song.tracks.push_back(Bass(Repeat("A2 - A3 - A2 - A3 - A2 - A3 - A2 - A3 -", 1) +
                               Repeat("F2 - F3 - F2 - F3 - F2 - F3 - F2 - F3 -", 1) +
                               Repeat("C3 - C4 - C3 - C4 - C3 - C4 - C3 - C4 -", 1) +
                               Repeat("G2 - G3 - G2 - G3 - G2 - G3 - G2 - G3 -", 1) +
                               Repeat("A2 - A3 - A2 - A3 - A2 - A3 - A2 - A3 -", 1) +
                               Repeat("F2 - F3 - F2 - F3 - F2 - F3 - F2 - F3 -", 1) +
                               Repeat("G2 - G3 - G2 - G3 - G2 - G3 - G2 - G3 -", 1) +
                               Repeat("E2 - E3 - E2 - E3 - E2 - E3 - E2 - E3 -", 1)));
    // Seven equal bars and a closing fill match the 8 bars of the tracks.
    song.drums = Repeat("k . h . s . h k k . h . s . h h", 7) + "k . h . s . h . s . s . s s s s";
    song.drumVolume = 0.32f;
    song.gain = 0.64f;  // peaks near 0.83 of full scale
    return song;
}

SynthClip SynthTitleMusic() { return ChipLoopClip(TitleMusicSong()); }

SynthClip SynthPlayMusic() { return ChipLoopClip(PlayMusicSong()); }
