/*
 * Renders musical parts given in bars and ticks into audio, one stereo track per instrument group,
 * and mixes them into a finished piece. The constructor fixes tempo and length; the part methods
 * then turn ticks into seconds through time(), synthesise notes and add them to their own track.
 * Random variation comes from one shared generator, so the same seed gives the same result only if
 * the parts are added in the same order. mix() comes last and once, because it filters the part
 * tracks in place.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

namespace {

// Cases override just the fields they name; the rest keep WindVoice's defaults, as glide does for
// LowFlute. A lead without a case gets the default voice whole.
WindVoice voiceOf(Lead who)
{
    WindVoice voice;
    switch (who) {
    case Lead::LowFlute: {
        const double partials[6] = {1.0, 0.18, 0.06, 0.02, 0.01, 0.0};
        std::copy(partials, partials + 6, voice.partials);
        voice.breath = 0.07;
        voice.chiff = 0.08;
        voice.vibratoRate = 4.6;
        voice.vibratoDepth = 0.006;
        voice.vibratoDelay = 0.4;
        voice.attack = 0.09;
        voice.release = 0.2;
        break;
    }
    case Lead::Whistle: {
        const double partials[6] = {1.0, 0.22, 0.25, 0.08, 0.05, 0.02};
        std::copy(partials, partials + 6, voice.partials);
        voice.breath = 0.06;
        voice.chiff = 0.16;
        voice.vibratoRate = 5.6;
        voice.vibratoDepth = 0.004;
        voice.vibratoDelay = 0.45;
        voice.glide = 0.006;
        voice.attack = 0.04;
        voice.release = 0.1;
        break;
    }
    default:
        break;
    }
    return voice;
}

// Harp strings sound longer the lower they are.
double stringDecay(double hz)
{
    // Decay falls with the square root of pitch: 7 seconds at 110 Hz and below, 3.5 at 440 Hz, and
    // the floor of 1.2 from about 3.7 kHz up.
    return std::clamp(7.0 * std::sqrt(110.0 / hz), 1.2, 7.0);
}

double stringPan(double hz)
{
    // Bass to the left, treble towards the middle, as a harp stands.
    return std::clamp(-0.45 + 0.35 * std::log2(hz / 98.0) / 3.0, -0.45, 0.0);
}

struct Stroke {
    int tick;
    std::vector<int> degrees;  // from the bar's chord root; more than one is strummed
    double velocity;
};

// Ticks count from the start of the bar. Only Arpeggio and Rolled look at the meter, and Arpeggio
// treats any bar that is not 8 or 9 ticks long as one of 6. The other styles have fixed ticks, so
// the caller must pair them with a fitting meter: SlipJig's stroke on tick 6 would fall on the
// next downbeat in a 6-tick bar.
std::vector<Stroke> pattern(Comping style, const Meter& meter)
{
    const bool four = meter.ticksPerBar == 8;
    const bool nine = meter.ticksPerBar == 9;
    // Lies far outside the real offsets used here, -3 to 14. accompany() tests for the same
    // literal -100, so the two must change together.
    const int bass = -100;  // stands for the bass note
    const std::vector<int> chord = {7, 9, 11};
    switch (style) {
    case Comping::Arpeggio:
        if (four)
            return {{0, {bass}, 1.0}, {1, {4}, 0.55}, {2, {7}, 0.6},  {3, {9}, 0.55},
                    {4, {11}, 0.65}, {5, {9}, 0.5}, {6, {7}, 0.55}, {7, {4}, 0.5}};
        if (nine)
            return {{0, {bass}, 1.0}, {1, {4}, 0.5}, {2, {7}, 0.55}, {3, {9}, 0.6}, {4, {7}, 0.5},
                    {5, {4}, 0.5},   {6, {7}, 0.6}, {7, {9}, 0.5},  {8, {11}, 0.5}};
        return {{0, {bass}, 1.0}, {1, {4}, 0.55}, {2, {7}, 0.6}, {3, {9}, 0.55}, {4, {7}, 0.55}, {5, {4}, 0.5}};
    case Comping::Waltz:
        return {{0, {bass}, 1.0}, {2, chord, 0.5}, {4, chord, 0.42}};
    case Comping::Jig:
        return {{0, {bass}, 1.0}, {3, chord, 0.5}, {5, {4}, 0.3}};
    case Comping::SlipJig:
        return {{0, {bass}, 1.0}, {3, chord, 0.45}, {6, chord, 0.4}};
    case Comping::Hornpipe:
        return {{0, {bass}, 1.0}, {2, chord, 0.5}, {4, {-3}, 0.75}, {6, chord, 0.45}};
    case Comping::Rolled:
        if (four)
            return {{0, {bass, 4, 7, 9, 11}, 0.8}, {5, {14}, 0.3}};
        return {{0, {bass, 4, 7, 9, 11}, 0.8}};
    }
    return {};
}

// One drum stroke: open is handed on to frameDrum, and velocity is scaled by the level given to
// drums().
struct Hit {
    int tick;
    bool open;
    double velocity;
};

std::vector<Hit> beatPattern(Beat beat)
{
    switch (beat) {
    case Beat::Meeting:
        return {{0, true, 1.0}, {2, false, 0.35}, {4, true, 0.6}, {6, false, 0.35}, {7, false, 0.2}};
    case Beat::Waltz:
        return {{0, true, 0.9}, {2, false, 0.35}, {4, false, 0.32}};
    case Beat::Jig:
        return {{0, true, 1.0}, {1, false, 0.28}, {2, false, 0.35}, {3, true, 0.6}, {4, false, 0.28}, {5, false, 0.35}};
    case Beat::SlipJig:
        return {{0, true, 1.0}, {2, false, 0.3}, {3, true, 0.55}, {5, false, 0.3}, {6, true, 0.5}, {8, false, 0.3}};
    case Beat::Hornpipe:
        return {{0, true, 1.0}, {1, false, 0.28}, {2, false, 0.45}, {3, false, 0.28},
                {4, true, 0.65}, {5, false, 0.28}, {6, false, 0.45}, {7, false, 0.28}};
    }
    return {};
}

}  // namespace

// At 120 bpm with 8 ticks to the bar and 2 to the beat, a bar lasts 2 seconds and a tick 0.25. The
// five tracks share one length, which mix() relies on when it sizes its own from harp_.
Score::Score(Meter meter, double bpm, int bars, double swing, uint64_t seed)
    : meter_(meter),
      barSeconds_(60.0 / bpm * double(meter.ticksPerBar) / double(meter.ticksPerBeat)),
      tickSeconds_(60.0 / bpm / double(meter.ticksPerBeat)),
      swing_(swing),
      rng_(seed)
{
    const long frames = framesOf(barSeconds_ * bars);
    harp_ = Track(frames, true);
    wind_ = Track(frames, true);
    drums_ = Track(frames, true);
    pad_ = Track(frames, true);
    drone_ = Track(frames, true);
}

// The tick may run past the bar's end, which lets a phrase count its ticks from its first bar.
double Score::time(int bar, double tick) const
{
    double offset = tick;
    if (meter_.ticksPerBeat == 2) {
        // A lilt: the first eighth of each beat a little longer.
        double beat = std::floor(tick / 2.0);
        double within = tick - 2.0 * beat;
        // Both halves meet at 2 * swing_, so time stays continuous and beat starts do not move. A
        // swing of 0.5 is straight; with 0.6, tick 1 moves to 1.2 and tick 3 to 3.2, while tick 2
        // stays put.
        double moved = within < 1.0 ? within * 2.0 * swing_ : 2.0 * swing_ + (within - 1.0) * 2.0 * (1.0 - swing_);
        offset = 2.0 * beat + moved;
    }
    return bar * barSeconds_ + offset * tickSeconds_;
}

void Score::harpNote(double at, double hz, double velocity, double pan, double damp)
{
    Pluck note;
    note.hz = hz;
    note.velocity = std::clamp(velocity * rng_.range(0.94, 1.06), 0.05, 1.0);
    note.decay = stringDecay(hz);
    note.brightness = 0.4 + 0.25 * note.velocity;
    note.position = rng_.range(0.12, 0.22);
    // A damp of zero or less leaves the string ringing for Pluck's default length. Otherwise the
    // note runs 0.3 seconds beyond the damping point, leaving room for the stopped string to fade.
    if (damp > 0) {
        note.damp = damp;
        note.length = damp + 0.3;
    }
    Rng noteRng = rng_.fork(uint64_t(at * 1000.0) + uint64_t(hz));
    std::vector<float> samples = pluckString(note, noteRng);
    // The onset strays by up to 6 ms either way, so notes written together do not start in
    // lockstep.
    double start = at + rng_.range(-0.006, 0.006);
    harp_.addMono(samples, framesOf(start), 0.55, pan);
}

void Score::windBreath(const std::vector<WindNote>& notes, double at, Lead who)
{
    if (notes.empty())
        return;
    Rng breathRng = rng_.fork(uint64_t(at * 1000.0) + 17);
    // The whole breath is synthesised in one call, so the notes in it can be joined; their times
    // count from the start of the breath, and at places it in the piece.
    std::vector<float> samples = windPhrase(notes, voiceOf(who), breathRng);
    const double gain = who == Lead::Whistle ? 0.1 : (who == Lead::LowFlute ? 0.125 : 0.12);
    wind_.addMono(samples, framesOf(at), gain, 0.22);
}

void Score::lead(const Phrase& phrase, int bar, const Scale& scale, Lead who, double velocity)
{
    if (phrase.notes.empty())
        return;
    // Takes the last note as the end of the phrase, so the notes must be in time order.
    const int phraseTicks = phrase.notes.back().tick + phrase.notes.back().length;
    if (who == Lead::Harp) {
        for (const MelodyNote& note : phrase.notes) {
            double at = time(bar, note.tick);
            // The bar's first tick gets full weight, other beats 0.9 and ticks between beats 0.78.
            double accent = note.tick % meter_.ticksPerBar == 0 ? 1.0 : (note.tick % meter_.ticksPerBeat == 0 ? 0.9 : 0.78);
            // The harp plays cuts and rolls alike: a soft note one degree higher, 55 ms early,
            // panned like the main note so that both seem to come from one string area.
            if (note.cut || note.roll)
                harpNote(at - 0.055, scale.hz(note.degree + 1), velocity * 0.45, stringPan(scale.hz(note.degree)) + 0.1,
                         0.0);
            harpNote(at, scale.hz(note.degree), velocity * accent, stringPan(scale.hz(note.degree)) + 0.1, 0.0);
        }
        return;
    }

    // Where to breathe: at the end, and after the longest note near the
    // middle of a long phrase.
    const double phraseSeconds = time(bar, phraseTicks) - time(bar, 0);
    // An index past the last note means no breath in the middle.
    size_t breathAfter = phrase.notes.size();
    if (phraseSeconds > 7.5) {
        int best = -1;
        double bestScore = 1e9;
        for (size_t i = 0; i + 1 < phrase.notes.size(); ++i) {
            const MelodyNote& note = phrase.notes[i];
            if (note.length < 2)
                continue;
            // Lowest score wins: distance of the note's end from the middle, less its length. In a
            // phrase of 64 ticks, a 2-tick note ending at 32 scores -2, but a 6-tick note ending
            // at 34 scores -4 and is chosen. The last note is left out, as a breath follows it
            // anyway.
            double score = std::fabs(note.tick + note.length - phraseTicks / 2.0) - note.length;
            if (score < bestScore) {
                bestScore = score;
                best = int(i);
            }
        }
        if (best >= 0)
            breathAfter = size_t(best);
    }

    const double gap = 0.13;
    std::vector<WindNote> breath;
    double breathStart = 0.0;
    int previousDegree = 1000;
    for (size_t i = 0; i < phrase.notes.size(); ++i) {
        const MelodyNote& note = phrase.notes[i];
        double start = time(bar, note.tick);
        double end = time(bar, note.tick + note.length);
        const bool lastOfBreath = i == breathAfter || i + 1 == phrase.notes.size();
        // The breath is taken out of the note before it, so the next note still starts on time. A
        // 1-second note loses 0.13 seconds; one of 0.25 loses 0.1, the 40 percent cap that keeps
        // short notes from vanishing.
        if (lastOfBreath)
            end -= std::min(gap, 0.4 * (end - start));
        if (breath.empty())
            breathStart = start;
        // Loudness swells from 0.85 at the phrase's start to 1.0 at its middle and falls back,
        // across any breath between.
        double arch = 0.85 + 0.15 * std::sin(kPi * double(note.tick) / phraseTicks);
        double v = velocity * arch * (note.tick % meter_.ticksPerBeat == 0 ? 1.0 : 0.92);
        // A breath's first note and a repeated pitch are tongued without a draw; other notes leave
        // it to chance. Reordering the tests would change how many random numbers are used, and
        // with that the notes that follow.
        bool tongued = breath.empty() || note.degree == previousDegree || rng_.chance(who == Lead::Whistle ? 0.35 : 0.5);
        double hz = scale.hz(note.degree);
        double t = start - breathStart;
        double length = end - start;
        // The ornament takes first + 0.15 seconds, so the test below leaves at least 0.1 for the
        // closing note. With 0.25-second ticks, first is 0.075, and a 0.5-second note ends on
        // 0.275 of plain tone. A roll that does not fit is played as a cut if marked so, or else
        // plain.
        const double first = std::max(0.06, 0.3 * tickSeconds_);
        if (note.roll && length > first + 0.25) {
            // A roll: the note, a flick above, the note, a tap below, the note.
            breath.push_back({t, first, hz, v, tongued});
            breath.push_back({t + first, 0.045, scale.hz(note.degree + 1), v, false});
            breath.push_back({t + first + 0.045, 0.06, hz, v, false});
            breath.push_back({t + first + 0.105, 0.045, scale.hz(note.degree - 1), v, false});
            breath.push_back({t + first + 0.15, length - first - 0.15, hz, v, false});
        } else if (note.cut && length > 0.15) {
            // Unlike the harp's early grace note, this one takes its 45 ms from the front of the
            // main note.
            breath.push_back({t, 0.045, scale.hz(note.degree + 2), v * 0.9, tongued});
            breath.push_back({t + 0.045, length - 0.045, hz, v, false});
        } else {
            breath.push_back({t, length, hz, v, tongued});
        }
        previousDegree = note.degree;
        if (lastOfBreath) {
            windBreath(breath, breathStart, who);
            breath.clear();
            previousDegree = 1000;
        }
    }
}

void Score::accompany(const std::vector<int>& chords, int bar, const Scale& bass, Comping style, double velocity)
{
    const std::vector<Stroke> strokes = pattern(style, meter_);
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = chords[b];
        // Roots above 3 drop by 7 degrees, an octave in a seven-note scale, to keep the bass low:
        // 4 becomes -3, while 3 stays.
        const int bassDegree = root > 3 ? root - 7 : root;
        // Strings are stopped when the harmony moves on.
        size_t change = b + 1;
        // For chords 0, 0, 4 the strings of the first two bars both ring until bar 2. The last run
        // ends with the list.
        while (change < chords.size() && chords[change] == root)
            ++change;
        const double until = time(bar + int(change), 0);
        for (const Stroke& stroke : strokes) {
            double at = time(bar + int(b), stroke.tick);
            for (size_t k = 0; k < stroke.degrees.size(); ++k) {
                int d = stroke.degrees[k];
                int degree = d == -100 ? bassDegree : root + d;
                double hz = bass.hz(degree);
                // A rolled chord's fifth string sounds 180 ms after its first; other strums are
                // tighter, at 18 ms a string.
                double spread = style == Comping::Rolled ? 0.045 : 0.018;
                double onset = at + spread * double(k);
                double v = velocity * stroke.velocity * (d == -100 ? 1.0 : 0.85);
                // Damping is measured from the string's own onset, so a strum's strings stop
                // together, about 50 ms into the next harmony.
                harpNote(onset, hz, v, stringPan(hz), until - onset + 0.05);
            }
        }
    }
}

void Score::finalChord(int bar, int root, const Scale& bass, double velocity)
{
    const int bassDegree = root > 3 ? root - 7 : root;
    const int degrees[] = {bassDegree, root + 4, root + 7, root + 9, root + 11, root + 14};
    double at = time(bar, 0);
    for (size_t k = 0; k < 6; ++k) {
        double hz = bass.hz(degrees[k]);
        // The six strings enter 70 ms apart, the last after 0.35 seconds, and a damp of 0 lets
        // them ring.
        harpNote(at + 0.07 * double(k), hz, velocity * (k == 0 ? 1.0 : 0.8), stringPan(hz), 0.0);
    }
}

void Score::drums(int bar, int bars, Beat beat, double velocity)
{
    const std::vector<Hit> hits = beatPattern(beat);
    for (int b = bar; b < bar + bars; ++b) {
        for (const Hit& hit : hits) {
            // The pickup on tick 7 is kept for odd bars, counted from the start of the piece and
            // not from this call's first bar.
            if (beat == Beat::Meeting && hit.tick == 7 && b % 2 == 0)
                continue;
            double v = velocity * hit.velocity * rng_.range(0.9, 1.08);
            double at = time(b, hit.tick) + rng_.range(-0.005, 0.005);
            // Ticks stay below 64, so each bar and tick has its own key: bar 2, tick 3 gives 131.
            Rng hitRng = rng_.fork(uint64_t(b * 64 + hit.tick));
            drums_.addMono(frameDrum(std::min(v, 1.0), hit.open, hitRng), framesOf(at), 0.5, 0.05);
        }
    }
}

void Score::pad(const std::vector<int>& chords, int bar, const Scale& scale, double velocity)
{
    size_t b = 0;
    while (b < chords.size()) {
        size_t end = b + 1;
        // Bars with the same chord merge into one long tone, so the pad does not swell anew at
        // each barline. Chords 0, 0, 4 give a two-bar tone and then a one-bar tone.
        while (end < chords.size() && chords[end] == chords[b])
            ++end;
        const int root = chords[b] > 3 ? chords[b] - 7 : chords[b];
        const double start = time(bar + int(b), 0);
        const double length = time(bar + int(end), 0) - start;
        const int degrees[] = {root, root + 4, root + 9};
        const double pans[] = {-0.45, 0.45, 0.0};
        for (int k = 0; k < 3; ++k) {
            std::vector<float> tone = padTone(scale.hz(degrees[k]), length, 0.7, 0.9, rng_);
            pad_.addMono(tone, framesOf(start), velocity * 0.08, pans[k]);
        }
        b = end;
    }
}

void Score::drone(const Scale& scale, const std::vector<int>& degrees, double brightness, double velocity)
{
    double pan = -0.2;
    for (int degree : degrees) {
        // The qualifier is needed because the member function of the same name hides the free one.
        std::vector<float> tone = audiogen::drone(scale.hz(degree), drone_.frames(), brightness, rng_);
        // Dividing by the number of degrees keeps the level from growing as notes are added, and
        // successive notes alternate sides. An empty list adds nothing.
        drone_.addMono(tone, 0, velocity * 0.1 / double(degrees.size()), pan);
        pan = -pan;
    }
}

Track Score::mix(const MixLevels& levels)
{
    filterTrack(harp_, Biquad::lowShelf(220.0, 0.7, 1.5));
    filterTrack(harp_, Biquad::highShelf(4000.0, 0.7, -2.0));
    filterTrack(wind_, Biquad::highpass(180.0, 0.7));
    filterTrack(drums_, Biquad::lowpass(4500.0, 0.7));
    filterTrack(pad_, Biquad::lowpass(1500.0, 0.7));
    filterTrack(drone_, Biquad::lowpass(2200.0, 0.7));
    filterTrack(drone_, Biquad::highpass(45.0, 0.7));

    const long frames = harp_.frames();
    Track dry(frames, true), send(frames, true);
    struct Bus {
        const Track* track;
        double gain, send;
    };
    const Bus buses[] = {{&harp_, levels.harp, 0.35},
                         {&wind_, levels.wind, 0.45},
                         {&drums_, levels.drums, 0.18},
                         {&pad_, levels.pad, 0.6},
                         {&drone_, levels.drone, 0.15}};
    for (const Bus& bus : buses) {
        dry.addStereo(*bus.track, 0, bus.gain);
        // The send is scaled by the bus gain too, so turning a part down lowers its reverb with
        // it: a harp level of 0.8 sends 0.28.
        send.addStereo(*bus.track, 0, bus.gain * bus.send);
    }
    Track wet = reverb(send, levels.roomSettings);
    dry.addStereo(wet, 0, levels.room);
    // The low cut comes after the reverb is added, so it also clears rumble from the wet sound.
    filterTrack(dry, Biquad::highpass(35.0, 0.7));
    return dry;
}

}  // namespace audiogen
