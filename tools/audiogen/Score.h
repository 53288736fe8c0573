#pragma once
// A piece of music being written down and played at once: bars and ticks
// become seconds, tunes and chords become notes on the ensemble's
// instruments, and at the end the players' parts are mixed in one room.
// The whole piece is one circular track, so whatever rings past the last
// bar sounds again under the first and the piece loops without a seam.

#include "Composer.h"
#include "Dsp.h"
#include "Instruments.h"

#include <vector>

namespace audiogen {

enum class Lead { Harp, Flute, LowFlute, Whistle };

// How the harp accompanies: broken chords, a waltz, the dance patterns of
// jig, slip jig and hornpipe, or one slow rolled chord a bar.
enum class Comping { Arpeggio, Waltz, Jig, SlipJig, Hornpipe, Rolled };

enum class Beat { Meeting, Waltz, Jig, SlipJig, Hornpipe };

struct MixLevels {
    double harp = 1.0, wind = 1.0, drums = 1.0, pad = 1.0, drone = 1.0;
    double room = 1.0;  // the reverberation as a whole
    RoomSettings roomSettings;
};

class Score {
public:
    Score(Meter meter, double bpm, int bars, double swing, uint64_t seed);

    const Meter& meter() const { return meter_; }
    double barSeconds() const { return barSeconds_; }
    // Seconds from the start of the piece to a tick of a bar.
    double time(int bar, double tick) const;

    // A phrase of the tune played from `bar` by a lead instrument on
    // `scale` (degree 0 of the scale is the instrument's home note).
    // Wind players breathe at the phrase's end, and in its middle when it
    // is long.
    void lead(const Phrase& phrase, int bar, const Scale& scale, Lead who, double velocity);
    // The harp under a run of chords (one a bar) from `bar`; the bass note
    // is degree 0 of `bass`.
    void accompany(const std::vector<int>& chords, int bar, const Scale& bass, Comping style, double velocity);
    // One rolled chord held to the end of the piece's last bar.
    void finalChord(int bar, int root, const Scale& bass, double velocity);
    void drums(int bar, int bars, Beat beat, double velocity);
    // Soft strings holding each bar's chord.
    void pad(const std::vector<int>& chords, int bar, const Scale& scale, double velocity);
    // A drone on these degrees all through the piece.
    void drone(const Scale& scale, const std::vector<int>& degrees, double brightness, double velocity);

    Track mix(const MixLevels& levels);

private:
    void harpNote(double at, double hz, double velocity, double pan, double damp);
    void windBreath(const std::vector<WindNote>& notes, double at, Lead who);

    Meter meter_;
    double barSeconds_;
    double tickSeconds_;
    double swing_;
    Rng rng_;
    Track harp_, wind_, drums_, pad_, drone_;
};

}  // namespace audiogen
