/*
 * Composes short tunes from a rule set and a seed, as four phrases of four bars each: an open and
 * a closed A, then an open and a closed B. Chords and bar rhythms are drawn from fixed tables,
 * rhythms are laid out as timed slots, and a beam search fills the slots with scale degrees at the
 * lowest penalty. The closed phrases reuse notes already found for the open ones, so the phrases
 * must be made in order. One random generator runs through the whole composition, which makes the
 * order of draws part of the result. Finished phrases can then be ornamented for repeats or
 * printed as text.
 */
#include "Composer.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace audiogen {

namespace {

// Semitones above the tonic for degrees 0 to 6. Rows are picked by the numeric value of Mode, so
// their order must match that enum.
const int kSteps[3][7] = {
    {0, 2, 3, 5, 7, 9, 10},  // Dorian
    {0, 2, 4, 5, 7, 9, 10},  // Mixolydian
    {0, 2, 3, 5, 7, 8, 10},  // Aeolian
};

// Division that rounds down, where C++ rounds towards zero: floorDiv(-1, 7) is -1, not 0. Degrees
// below the tonic need this to land in the octave beneath.
int floorDiv(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Brings any degree into 0 to 6, negative ones included: 9 becomes 2 and -1 becomes 6.
int wrap7(int degree)
{
    return degree - 7 * floorDiv(degree, 7);
}

// Two-bar harmonic cells, as chord roots. The diminished triad of each mode
// is left out: these tunes live on the open sound of the others.
struct Progressions {
    // The start cells fill bars one and two, the end cells bars three and four. Every closedEnd
    // cell finishes on root 0, the tonic chord, and no openEnd cell does; that is what makes a
    // phrase sound finished or not.
    std::vector<std::vector<int>> aStart, openEnd, closedEnd, bStart;
};

// The tables are function statics, so the returned reference stays valid for the rest of the run.
const Progressions& progressionsFor(Mode mode)
{
    static const Progressions dorian{
        {{0, 6}, {0, 3}, {0, 0}, {0, 4}},
        {{3, 4}, {2, 6}, {0, 6}, {3, 6}},
        {{6, 0}, {3, 0}, {4, 0}},
        {{2, 6}, {6, 3}, {2, 3}, {3, 2}},
    };
    static const Progressions mixolydian{
        {{0, 6}, {0, 3}, {0, 0}, {0, 4}},
        {{3, 4}, {0, 6}, {3, 6}, {1, 4}},
        {{6, 0}, {3, 0}, {4, 0}},
        {{3, 3}, {6, 3}, {3, 6}, {4, 3}, {6, 6}},
    };
    static const Progressions aeolian{
        {{0, 5}, {0, 6}, {0, 3}, {0, 0}},
        {{6, 4}, {5, 6}, {3, 6}, {3, 4}},
        {{6, 0}, {4, 0}, {3, 0}},
        {{2, 6}, {5, 2}, {2, 5}, {5, 6}},
    };
    switch (mode) {
    case Mode::Dorian:
        return dorian;
    case Mode::Mixolydian:
        return mixolydian;
    default:
        return aeolian;
    }
}

using Rhythm = std::vector<int>;

// Bar rhythms in ticks. Cadence bars put their last note on a beat and
// hold it.
struct RhythmBook {
    // The lengths in each rhythm must add up to the meter's ticks per bar, or every later bar of
    // the phrase drifts off its bar line.
    std::vector<Rhythm> running, slow, openCadence, closedCadence;
};

const RhythmBook& rhythmsFor(const Meter& meter)
{
    static const RhythmBook fourFour{
        {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 2, 2, 2}, {2, 2, 2, 1, 1}, {1, 1, 1, 1, 2, 2}},
        {{4, 2, 2}, {2, 2, 4}, {3, 1, 4}, {4, 4}, {6, 2}, {3, 1, 2, 2}},
        {{2, 2, 4}, {3, 1, 4}, {4, 4}},
        {{8}, {4, 4}, {2, 2, 4}},
    };
    static const RhythmBook threeFour{
        {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}, {2, 2, 1, 1}},
        {{4, 2}, {2, 4}, {3, 1, 2}, {6}},
        {{2, 4}, {4, 2}, {3, 1, 2}},
        {{6}, {2, 4}},
    };
    static const RhythmBook sixEight{
        {{1, 1, 1, 1, 1, 1}, {2, 1, 2, 1}, {2, 1, 1, 1, 1}, {1, 1, 1, 2, 1}, {3, 2, 1}, {2, 1, 3}, {3, 1, 1, 1}},
        {{3, 3}, {2, 1, 3}, {3, 2, 1}, {2, 1, 2, 1}},
        {{2, 1, 3}, {3, 3}},
        {{3, 3}, {6}, {2, 1, 3}},
    };
    static const RhythmBook nineEight{
        {{2, 1, 2, 1, 2, 1}, {1, 1, 1, 2, 1, 2, 1}, {3, 2, 1, 2, 1}, {2, 1, 1, 1, 1, 2, 1}, {2, 1, 3, 2, 1}},
        {{3, 3, 3}, {2, 1, 2, 1, 3}, {3, 2, 1, 3}},
        {{2, 1, 2, 1, 3}, {3, 3, 3}},
        {{2, 1, 6}, {3, 6}, {2, 1, 2, 1, 3}},
    };
    // Bar length settles 4/4 and 9/8. 3/4 and 6/8 both have six ticks, so the beat tells them
    // apart: three ticks means 6/8.
    if (meter.ticksPerBar == 8)
        return fourFour;
    if (meter.ticksPerBar == 9)
        return nineEight;
    return meter.ticksPerBeat == 3 ? sixEight : threeFour;
}

// The list must not be empty. The result refers into the list rather than copying the entry.
template <typename T>
const T& pick(const std::vector<T>& from, Rng& rng)
{
    return from[size_t(rng.below(int(from.size())))];
}

// busy is the chance of a running bar rather than a slow one.
Rhythm barRhythm(const RhythmBook& book, double busy, Rng& rng)
{
    return rng.chance(busy) ? pick(book.running, rng) : pick(book.slow, rng);
}

struct Slot {
    // tick counts from the start of the phrase, not of the bar; bar counts from 0 and also indexes
    // the phrase's chords.
    int tick, length, bar, strength;  // strength: 2 on the bar line, 1 on a beat
};

// Lays the bars end to end and weighs each note by where it falls. In 6/8 an opening bar of {2, 1,
// 3} gives ticks 0, 2 and 3 with strengths 2, 0 and 1.
std::vector<Slot> slotsFor(const std::vector<Rhythm>& bars, const Meter& meter)
{
    std::vector<Slot> slots;
    int tick = 0;
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        for (int length : bars[bar]) {
            int inBar = tick % meter.ticksPerBar;
            int strength = inBar == 0 ? 2 : (inBar % meter.ticksPerBeat == 0 ? 1 : 0);
            slots.push_back({tick, length, int(bar), strength});
            tick += length;
        }
    }
    return slots;
}

// The shape a phrase aims for: from start up to a peak, then down to its
// cadence.
struct Contour {
    // t runs from 0 to 1 over the phrase, and peakAt must be below 1 because the fall divides by
    // what is left after it. The rise is quick at first and flattens towards the peak: from 2 to
    // 8, halfway to the peak in time, it already stands at about 6.2.
    double start, peak, peakAt, end;
    double at(double t) const
    {
        if (t < peakAt)
            return start + (peak - start) * std::sin(kPi / 2 * t / peakAt);
        return peak + (end - peak) * std::pow((t - peakAt) / (1.0 - peakAt), 1.2);
    }
};

// One candidate melody in the search: the notes chosen so far and their summed penalties, where
// lower is better.
struct Line {
    std::vector<int> degrees;
    double cost = 0.0;
};

// Finds a melody for a fixed rhythm and harmony. The constructor draws all the randomness, so run
// is repeatable on the same object. Scale, rules, slots and chords are held by reference and must
// outlive it.
class LineSearch {
public:
    LineSearch(const Scale& scale, const TuneRules& rules, const std::vector<Slot>& slots,
               const std::vector<int>& chords, const Contour& contour, Rng& rng)
        : scale_(scale), rules_(rules), slots_(slots), chords_(chords), contour_(contour)
    {
        total_ = slots.empty() ? 1 : slots.back().tick + slots.back().length;
        // A fixed sprinkle of preference per note and degree: the rules
        // decide, the sprinkle picks among near-equals.
        for (size_t i = 0; i < slots.size(); ++i) {
            // One draw per slot and degree, so a change to the range or the number of notes shifts
            // every later draw in the tune.
            std::vector<double> row;
            for (int d = rules.low; d <= rules.high; ++d)
                row.push_back(rng.uniform() * 1.1);
            jitter_.push_back(row);
        }
        // Where the third bar has the first bar's rhythm, its notes mirror
        // the first bar's: the motif comes back, perhaps on another step.
        mirror_.assign(slots.size(), -1);
        std::vector<int> first, third;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].bar == 0)
                first.push_back(int(i));
            if (slots[i].bar == 2)
                third.push_back(int(i));
        }
        if (first.size() == third.size()) {
            bool same = true;
            for (size_t k = 0; k < first.size(); ++k)
                same = same && slots[size_t(first[k])].length == slots[size_t(third[k])].length;
            // If bar one holds slots 0 to 3 and bar three slots 8 to 11, mirror_[8] becomes 0 and
            // mirror_[9] becomes 1. Slots without a partner keep -1.
            if (same)
                for (size_t k = 0; k < first.size(); ++k)
                    mirror_[size_t(third[k])] = first[k];
        }
    }

    // Extends prefix one note at a time, keeping only the best partial lines. The prefix is kept
    // as given and costs nothing itself, though its notes count when the next ones are judged.
    // endDegree must lie within low to high, or no line survives the last step.
    std::vector<int> run(const std::vector<int>& prefix, int endDegree) const
    {
        // With ten degrees in range, each step weighs up to 240 candidates and keeps 24. A larger
        // width searches more thoroughly but can change the tunes.
        const size_t width = 24;
        std::vector<Line> beam(1);
        beam[0].degrees = prefix;
        for (size_t i = prefix.size(); i < slots_.size(); ++i) {
            std::vector<Line> next;
            for (const Line& line : beam) {
                for (int d = rules_.low; d <= rules_.high; ++d) {
                    if (i + 1 == slots_.size() && d != endDegree)
                        continue;
                    // An opening note has no predecessor to excuse it as a passing note, so it
                    // must belong to the first chord.
                    if (i == 0 && !Scale::inChord(d, chords_[0]))
                        continue;
                    Line grown = line;
                    grown.degrees.push_back(d);
                    grown.cost += stepCost(grown.degrees, i, endDegree);
                    next.push_back(std::move(grown));
                }
            }
            // Equal costs are settled by the notes themselves, so the outcome doesn't depend on
            // how std::sort arranges ties.
            std::sort(next.begin(), next.end(), [](const Line& x, const Line& y) {
                if (x.cost != y.cost)
                    return x.cost < y.cost;
                return x.degrees < y.degrees;
            });
            if (next.size() > width)
                next.resize(width);
            beam = std::move(next);
        }
        // The beam is sorted, so its front is the cheapest line.
        return beam.front().degrees;
    }

private:
    // Prices note i against the notes before it; line must already hold that note. The weights
    // only matter relative to one another, so altering one shifts the balance of all the rules.
    double stepCost(const std::vector<int>& line, size_t i, int endDegree) const
    {
        // Indexed by the distance in degrees. A step is free, a repeated note costs 1.4, and an
        // octave at 2.5 is cheaper than the sixth or seventh below it.
        static const double kInterval[] = {1.4, 0.0, 0.35, 1.3, 1.8, 3.0, 4.0, 2.5};
        const Slot& slot = slots_[i];
        const int d = line[i];
        const bool chordTone = Scale::inChord(d, chords_[size_t(slot.bar)]);
        double cost = 0.0;
        if (i > 0) {
            const int p = line[i - 1];
            const int step = d - p;
            const int size = std::abs(step);
            cost += size < 8 ? kInterval[size] : 50.0;
            // Measured in semitones because the same distance in degrees varies in size: in
            // Dorian, degrees 2 to 5 span 3 to 9 semitones, a tritone, while 0 to 3 is a plain
            // fourth.
            if (std::abs(scale_.midi(d) - scale_.midi(p)) == 6)
                cost += 6.0;  // no tritone leaps
            if (i > 1) {
                const int before = p - line[i - 2];
                // After a leap of three degrees up, one step down is free of this charge; going on
                // upwards or leaping back by three costs 2.5.
                if (std::abs(before) >= 3 && (step * before > 0 || size > 2))
                    cost += 2.5;  // a leap wants a step back
                if (std::abs(before) >= 2 && size >= 2 && step * before > 0)
                    cost += 1.2;
                // Two equal neighbours pay only the interval price; a third in a row pays this as
                // well.
                if (step == 0 && before == 0)
                    cost += 4.0;
                if (size == 1 && std::abs(before) == 1 && step != before)
                    cost += 0.9;  // no dithering between two neighbours
                // Adds to the rule above: 4, 5, 4 pays 0.9 and 0.6, while 4, 6, 4 pays only 0.6 of
                // the two.
                if (size > 0 && d == line[i - 2])
                    cost += 0.6;
            }
            if (i >= 4) {
                // A line that keeps to two or three notes goes nowhere.
                auto [low, high] = std::minmax_element(line.begin() + long(i) - 4, line.begin() + long(i) + 1);
                // The window is the latest five notes, this one included. 4, 5, 4, 5, 4 has a
                // spread of 1 and pays 2.5; with a 6 among them it pays 0.8.
                int spread = *high - *low;
                cost += spread <= 1 ? 2.5 : (spread == 2 ? 0.8 : 0.0);
            }
            const Slot& previous = slots_[i - 1];
            if (!Scale::inChord(p, chords_[size_t(previous.bar)]) && size > 1)
                cost += 2.0;  // a passing note moves on by step
            if (!chordTone && size > 1)
                cost += 1.0;
            // Tests for more than 0, not just -1, because slot 0 has no earlier note to measure a
            // step from. Steps are compared, not pitches: after 2, 3, 5 in bar one, 4, 5, 7 in bar
            // three is free and 4, 5, 6 pays 0.7.
            if (mirror_[i] > 0) {
                size_t j = size_t(mirror_[i]);
                int motifStep = line[j] - line[j - 1];
                cost += 0.7 * std::abs(step - motifStep);
            }
        }
        if (!chordTone) {
            // Off the harmony only in passing: never on the bar line, rarely
            // on a beat, never held.
            static const double kStrength[] = {0.0, 1.5, 5.0};
            cost += kStrength[slot.strength] + (slot.length >= 3 ? 3.0 : 0.0);
        }
        // The contour is read at the middle of the note, so long notes are judged by where they
        // mostly sound. total_ is at least 1, which keeps the division valid.
        double t = (slot.tick + 0.5 * slot.length) / double(total_);
        cost += 0.35 * std::fabs(d - contour_.at(t));
        if (i + 2 == slots_.size() && std::abs(d - endDegree) > 2)
            cost += 3.0;  // step or skip into the cadence
        if (i + 2 == slots_.size() && d == endDegree)
            cost += 3.0;  // and arrive, rather than already be there
        // Rows start at rules_.low, so the degree is shifted to index from 0.
        cost += jitter_[i][size_t(d - rules_.low)];
        return cost;
    }

    const Scale& scale_;
    const TuneRules& rules_;
    const std::vector<Slot>& slots_;
    const std::vector<int>& chords_;
    Contour contour_;
    int total_ = 1;
    std::vector<std::vector<double>> jitter_;
    std::vector<int> mirror_;
};

// Joins the two lists by index, so degrees needs an entry for every slot.
Phrase makePhrase(const std::vector<Slot>& slots, const std::vector<int>& degrees, const std::vector<int>& chords)
{
    Phrase phrase;
    phrase.chords = chords;
    for (size_t i = 0; i < slots.size(); ++i) {
        MelodyNote note;
        note.tick = slots[i].tick;
        note.length = slots[i].length;
        note.degree = degrees[i];
        phrase.notes.push_back(note);
    }
    return phrase;
}

std::vector<int> concat(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// The note of the final chord an open phrase comes to rest on: the tone
// nearest the wanted height.
int openLanding(int chordRoot, double near, const TuneRules& rules)
{
    int best = 0;
    double distance = 1e9;
    // Keeps one degree clear of either end of the range.
    for (int d = rules.low + 1; d <= rules.high - 1; ++d) {
        // The tonic is refused in every octave, since resting on it would close the phrase. Over
        // root 4 the choices are 4, 6, 8 and their octaves.
        if (!Scale::inChord(d, chordRoot) || wrap7(d) == 0)
            continue;
        // The strict comparison keeps the lower note on a tie: for a wanted height of 5, 4 wins
        // over 6.
        if (std::fabs(d - near) < distance) {
            distance = std::fabs(d - near);
            best = d;
        }
    }
    return best;
}

}  // namespace

// Degrees count from 0 and may leave the octave either way. With tonic 60 in Dorian, degree 9
// gives 60 + 12 + 3 = 75 and -1 gives 60 - 12 + 10 = 58.
int Scale::midi(int degree) const
{
    const int* steps = kSteps[int(mode_)];
    return tonic_ + 12 * floorDiv(degree, 7) + steps[wrap7(degree)];
}

// A triad is the root and the second and fourth degrees above it, in any octave. Root 6 therefore
// takes in degrees 6, 1 and 3.
bool Scale::inChord(int degree, int root)
{
    int offset = wrap7(degree - root);
    return offset == 0 || offset == 2 || offset == 4;
}

// The same rules and seed give the same tune. Adding, removing or moving a draw from rng changes
// everything composed after it.
Tune composeTune(const TuneRules& rules, uint64_t seed)
{
    Rng rng(seed);
    const Progressions& harmony = progressionsFor(rules.mode);
    const RhythmBook& book = rhythmsFor(rules.meter);
    const Scale scale(rules.mode, 60);

    const std::vector<int> aStart = pick(harmony.aStart, rng);
    const std::vector<int> openEnd = pick(harmony.openEnd, rng);
    const std::vector<int> closedEnd = pick(harmony.closedEnd, rng);
    const std::vector<int> bStart = pick(harmony.bStart, rng);
    const std::vector<int> bOpenEnd = pick(harmony.openEnd, rng);

    // Rhythm: the third bar usually repeats the first; the fourth holds.
    Rhythm r1 = barRhythm(book, rules.busy, rng);
    Rhythm r2 = barRhythm(book, rules.busy, rng);
    // Up to four redraws look for a second bar unlike the first; if they all match, the repeat is
    // accepted.
    for (int tries = 0; tries < 4 && r2 == r1; ++tries)
        r2 = barRhythm(book, rules.busy, rng);
    // Reusing r1 does more than repeat a rhythm: it is what switches on the motif mirroring in
    // LineSearch.
    Rhythm r3 = rng.chance(0.65) ? r1 : barRhythm(book, rules.busy, rng);
    Rhythm open = pick(book.openCadence, rng);
    Rhythm closed = pick(book.closedCadence, rng);
    Rhythm s1 = barRhythm(book, rules.busy, rng);
    Rhythm s2 = barRhythm(book, rules.busy, rng);
    Rhythm s3 = rng.chance(0.5) ? s1 : barRhythm(book, rules.busy, rng);
    Rhythm bOpen = pick(book.openCadence, rng);

    const int span = rules.high - rules.low;
    // The tonic closing phrases end on, an octave up when degree 0 lies below the range.
    const int home = rules.low <= 0 ? 0 : 7;

    Tune tune;
    tune.meter = rules.meter;

    // A, open.
    std::vector<int> chordsA = concat(aStart, openEnd);
    std::vector<Slot> slotsA = slotsFor({r1, r2, r3, open}, rules.meter);
    int landA = openLanding(openEnd.back(), rules.low + span * 0.45, rules);
    // The braces fix the order of the two draws, peak first and then peakAt; ordinary call
    // arguments would leave it open. The contour ends on the note the search is made to finish on.
    Contour shapeA{rules.low + span * 0.35, rules.low + span * rng.range(0.62, 0.78), rng.range(0.45, 0.6),
                   double(landA)};
    std::vector<int> lineA = LineSearch(scale, rules, slotsA, chordsA, shapeA, rng).run({}, landA);
    tune.a = makePhrase(slotsA, lineA, chordsA);

    // A, closed: the same first half, a new second half home.
    size_t firstHalf = 0;
    // Counts the notes in the first two bars, which is where the closed phrase parts from the open
    // one.
    while (firstHalf < slotsA.size() && slotsA[firstHalf].bar < 2)
        ++firstHalf;
    std::vector<int> chordsA2 = concat(aStart, closedEnd);
    // Bars one and two must keep r1 and r2, so that the reused notes meet the same slots they were
    // written for.
    std::vector<Slot> slotsA2 = slotsFor({r1, r2, r3, closed}, rules.meter);
    Contour shapeA2{shapeA.start, shapeA.peak, shapeA.peakAt, double(home)};
    std::vector<int> prefix(lineA.begin(), lineA.begin() + long(firstHalf));
    std::vector<int> lineA2 = LineSearch(scale, rules, slotsA2, chordsA2, shapeA2, rng).run(prefix, home);
    tune.a2 = makePhrase(slotsA2, lineA2, chordsA2);

    // B, open: starts high and comes down.
    std::vector<int> chordsB = concat(bStart, bOpenEnd);
    std::vector<Slot> slotsB = slotsFor({s1, s2, s3, bOpen}, rules.meter);
    int landB = openLanding(bOpenEnd.back(), rules.low + span * 0.6, rules);
    // Peaks nearer the top of the range than A does, and earlier, 25 to 40 percent of the way
    // through.
    Contour shapeB{rules.low + span * 0.7, rules.low + span * rng.range(0.85, 0.95), rng.range(0.25, 0.4),
                   double(landB)};
    std::vector<int> lineB = LineSearch(scale, rules, slotsB, chordsB, shapeB, rng).run({}, landB);
    tune.b = makePhrase(slotsB, lineB, chordsB);

    // B, closed: its own first half, then the A part's closing bars when
    // they follow on smoothly, else a closing of its own in their rhythm.
    size_t bHalf = 0;
    while (bHalf < slotsB.size() && slotsB[bHalf].bar < 2)
        ++bHalf;
    std::vector<int> chordsB2 = concat(bStart, closedEnd);
    // Bars three and four take A's rhythms, not B's, so the tail of lineA2 fits these slots note
    // for note.
    std::vector<Slot> slotsB2 = slotsFor({s1, s2, r3, closed}, rules.meter);
    std::vector<int> lineB2(lineB.begin(), lineB.begin() + long(bHalf));
    const int joinFrom = lineB2.back();
    const int joinTo = lineA2[firstHalf];
    // Three degrees is the widest join allowed: from 5 down to 2 the A ending is borrowed, from 5
    // down to 1 a new one is searched for.
    if (std::abs(joinTo - joinFrom) <= 3) {
        lineB2.insert(lineB2.end(), lineA2.begin() + long(firstHalf), lineA2.end());
    } else {
        Contour shapeB2{shapeB.start, shapeB.peak, shapeB.peakAt, double(home)};
        lineB2 = LineSearch(scale, rules, slotsB2, chordsB2, shapeB2, rng).run(lineB2, home);
    }
    tune.b2 = makePhrase(slotsB2, lineB2, chordsB2);
    return tune;
}

// Returns an ornamented copy with the same chords and total length. At amount 0 or below, the
// notes are copied as they are and nothing is drawn from rng.
Phrase varyPhrase(const Phrase& phrase, const Meter& meter, double amount, bool rolls, Rng& rng)
{
    Phrase varied;
    varied.chords = phrase.chords;
    if (amount <= 0.0) {
        varied.notes = phrase.notes;
        return varied;
    }
    const size_t count = phrase.notes.size();
    for (size_t i = 0; i < count; ++i) {
        MelodyNote note = phrase.notes[i];
        const bool last = i + 1 == count;
        const bool onBeat = note.tick % meter.ticksPerBeat == 0;
        if (!last) {
            const MelodyNote& next = phrase.notes[i + 1];
            int gap = next.degree - note.degree;
            // Fill a third with the note between.
            if (note.length >= 2 && note.length % 2 == 0 && std::abs(gap) == 2 && rng.chance(0.4 * amount)) {
                // Degree 2 held for two ticks before degree 4 becomes 2 and 3, one tick each. Only
                // even lengths are split, so the halves are equal and the next note still starts
                // on time.
                MelodyNote first = note, second = note;
                first.length = note.length / 2;
                second.tick = note.tick + first.length;
                second.length = note.length - first.length;
                second.degree = note.degree + gap / 2;
                first.cut = onBeat && rng.chance(0.3 * amount);
                varied.notes.push_back(first);
                varied.notes.push_back(second);
                continue;
            }
        }
        // A note gets a roll or a cut here, not both; when the roll is not drawn, the cut still
        // has its chance. The last note is never rolled but may be cut.
        if (rolls && !last && note.length >= 3 && onBeat && rng.chance(0.5 * amount))
            note.roll = true;
        else if (note.length >= 2 && onBeat && rng.chance(0.35 * amount))
            note.cut = true;
        varied.notes.push_back(note);
    }
    return varied;
}

// Writes degree:length for each note, followed by its marks and a space, such as "4:2' 5:1 ". The
// chords are not included.
std::string describe(const Phrase& phrase)
{
    std::ostringstream text;
    for (const MelodyNote& note : phrase.notes)
        text << note.degree << ':' << note.length << (note.cut ? "'" : "") << (note.roll ? "~" : "") << ' ';
    return text.str();
}

}  // namespace audiogen
