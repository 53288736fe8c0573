#pragma once
// The instruments of the game's music, each rendering one note (or one
// breath of a wind player) into a mono buffer that starts at the note's
// onset. Pitches are in Hz; levels are about 1.0 at full strength.

#include "Dsp.h"

#include <vector>

namespace audiogen {

// A plucked string: a Karplus-Strong loop (a delay a period long, a gentle
// lowpass for the loss of the upper partials, an allpass for the fraction of
// a sample) struck by a burst of shaped noise.
struct Pluck {
    double hz = 220.0;
    double velocity = 0.8;    // 0..1: louder is also brighter
    double decay = 3.0;       // seconds to fall 60 dB at the fundamental
    double brightness = 0.5;  // 0 dull .. 1 bright
    double position = 0.18;   // where along the string it is plucked, 0..0.5
    double length = 0.0;      // seconds to render; 0 = until the string is quiet
    double damp = 0.0;        // when > 0: seconds after which a hand stops the string
};
std::vector<float> pluckString(const Pluck& note, Rng& rng);

// One breath of a wind player: a run of notes under one breath, slurred
// or tongued, with a soft onset, vibrato that grows on held notes, and
// breath noise.
struct WindNote {
    double start = 0.0;  // seconds from the breath's start
    double length = 0.5;
    double hz = 440.0;
    double velocity = 0.8;
    bool tongued = true;  // a fresh articulation rather than a slur
};
struct WindVoice {
    // Harmonic recipe: amplitudes of partials 1 to 6 at full breath.
    double partials[6] = {1.0, 0.3, 0.12, 0.05, 0.025, 0.01};
    double breath = 0.05;       // level of the breath noise
    double chiff = 0.12;        // noise burst at tongued onsets
    double vibratoRate = 5.0;   // Hz
    double vibratoDepth = 0.006;  // fraction of the frequency
    double vibratoDelay = 0.35;   // seconds into a note before vibrato swells
    double glide = 0.008;         // seconds for a slur between notes
    double attack = 0.06;
    double release = 0.14;
};
std::vector<float> windPhrase(const std::vector<WindNote>& notes, const WindVoice& voice, Rng& rng);

// A sustained reed-like drone with a slow shimmer: for a circular track
// its every partial completes whole cycles over `frames`, so it loops with
// no seam. The result is `frames` long.
std::vector<float> drone(double hz, long frames, double brightness, Rng& rng);

// A bowed, soft string pad for one chord tone: slow swell, two slightly
// detuned bodies for warmth.
std::vector<float> padTone(double hz, double seconds, double attack, double release, Rng& rng);

// A frame drum struck with a beater: open (the deep centre of the skin) or
// a lighter tip stroke near the rim.
std::vector<float> frameDrum(double velocity, bool open, Rng& rng);

// A struck bar or tube: inharmonic partials given as ratios to the
// fundamental, each with its level and decay time.
struct BellPartial {
    double ratio;
    double level;
    double decay;
};
std::vector<float> struckBar(double hz, const std::vector<BellPartial>& partials, double seconds, double attack,
                             Rng& rng);

}  // namespace audiogen
