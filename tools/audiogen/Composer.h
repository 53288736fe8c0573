#pragma once
// Tunes composed by rule, in the manner of the old modal dance and air
// tunes: two parts, A and B, each of two four-bar phrases. The first phrase
// of a part stops on an open (half) cadence, the second starts the same way
// and closes on the home note; the B part climbs higher and borrows the A
// part's closing bars, as folk tunes so often do.
//
// A melody is found by a beam search over scale degrees that scores each
// step by the rules of a singable line: mostly steps, leaps answered by a
// step back, chord tones on the strong beats, an arch to each phrase, the
// motif of the first bar echoed in the third, and a cadence that lands.

#include "Dsp.h"

#include <string>
#include <vector>

namespace audiogen {

enum class Mode { Dorian, Mixolydian, Aeolian };

// Degrees count scale steps from the tonic (0); 7 is the octave above,
// -1 the step below.
class Scale {
public:
    Scale(Mode mode, int tonicMidi) : mode_(mode), tonic_(tonicMidi) {}
    int midi(int degree) const;
    double hz(int degree) const { return midiToHz(midi(degree)); }
    Mode mode() const { return mode_; }
    int tonic() const { return tonic_; }
    // A triad on a root degree: is `degree` one of its three notes?
    static bool inChord(int degree, int root);

private:
    Mode mode_;
    int tonic_;
};

// Time counts in ticks, a tick being an eighth note: 4/4 has 8 a bar in
// beats of 2, 3/4 has 6 in beats of 2, 6/8 has 6 in beats of 3 and 9/8 has
// 9 in beats of 3.
struct Meter {
    int ticksPerBar;
    int ticksPerBeat;
    static Meter fourFour() { return {8, 2}; }
    static Meter threeFour() { return {6, 2}; }
    static Meter sixEight() { return {6, 3}; }
    static Meter nineEight() { return {9, 3}; }
};

struct MelodyNote {
    int tick = 0;  // from the phrase's start
    int length = 2;
    int degree = 0;
    bool cut = false;   // a quick grace note from above just before it
    bool roll = false;  // a turn round the note at its start
};

struct Phrase {
    std::vector<MelodyNote> notes;
    std::vector<int> chords;  // the root degree of each bar's chord
};

struct TuneRules {
    Mode mode = Mode::Dorian;
    Meter meter = Meter::fourFour();
    int low = -2;     // lowest degree of the melody
    int high = 9;     // highest
    double busy = 0.5;  // 0 long notes (an air) .. 1 running notes (a dance)
};

struct Tune {
    Phrase a;   // A part, open ending
    Phrase a2;  // A part, closed ending
    Phrase b;   // B part, open ending
    Phrase b2;  // B part, closed ending
    Meter meter;
};

Tune composeTune(const TuneRules& rules, uint64_t seed);

// The same phrase as a player would vary it on a repeat: grace notes on
// strong long notes, passing notes filling thirds, turns on held notes.
// amount 0 gives the phrase back unchanged.
Phrase varyPhrase(const Phrase& phrase, const Meter& meter, double amount, bool rolls, Rng& rng);

// The phrase as text, one note a word: degree:length (for --score).
std::string describe(const Phrase& phrase);

}  // namespace audiogen
