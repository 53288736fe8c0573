// The game's music: twelve pieces in four groups for a druid's year.
//
//   The meeting place        - warm Mixolydian tunes for a gathering: harp
//                               broken chords, flute, a light frame drum.
//   Under the bards' tree    - Dorian airs under a spreading tree: harp-led,
//                               a low flute, soft strings and a drone.
//   Ireland                  - dances: a jig, a slip jig and a hornpipe on
//                               tin whistle, harp and frame drum over pipes.
//   The bards' tree, later   - the bards' tree airs again at dusk, turned
//                               Aeolian, slower, over strings and drone.
//
// Every piece is a whole number of bars and is written on a circular track,
// so each loops seamlessly; the "30secs" and "60secs" pieces last exactly
// that long and end on a held chord whose ring carries into their opening.

#include "Catalogue.h"
#include "Composer.h"
#include "Score.h"

namespace audiogen {

namespace {

// The tunes. Their seeds were chosen by looking over the melodies each
// gives; any seed makes a well-formed tune.
Tune meetingTune()
{
    // meetingPlaceLoop02, meetingPlace30 and tuneSheet all build this tune, so changing a rule or
    // the seed alters both pieces and the sheet. The key is not chosen here: it comes from the
    // Scale each piece hands to Score::lead.
    TuneRules rules;
    rules.mode = Mode::Mixolydian;
    rules.meter = Meter::fourFour();
    rules.low = -2;
    rules.high = 9;
    rules.busy = 0.55;
    return composeTune(rules, 0x6D656574ull);
}

// Used by meetingPlaceLoop03 alone, besides the sheet. The meter here has to suit the one that
// piece gives its Score, since the notes are placed in ticks of the bar.
Tune meetingWaltz()
{
    TuneRules rules;
    rules.mode = Mode::Mixolydian;
    rules.meter = Meter::threeFour();
    rules.low = -1;
    rules.high = 9;
    rules.busy = 0.5;
    return composeTune(rules, 0x77616C7Aull);
}

// Four pieces share this air: bardsTree60 and bardsTreeLoop01 play it in Dorian, bardsTreeLater30
// and bardsTreeLoop05 in Aeolian. Any change must be listened to in both modes.
Tune bardsAir()
{
    TuneRules rules;
    rules.mode = Mode::Dorian;
    rules.meter = Meter::threeFour();
    rules.low = -2;
    rules.high = 8;
    rules.busy = 0.3;
    return composeTune(rules, 0x62617264ull);
}

// Shared by bardsTreeLoop02 in Dorian and bardsTreeLoop06 in Aeolian; its low `busy` sets it apart
// from the other air.
Tune bardsSlowAir()
{
    TuneRules rules;
    rules.mode = Mode::Dorian;
    rules.meter = Meter::fourFour();
    rules.low = -2;
    rules.high = 8;
    rules.busy = 0.15;
    return composeTune(rules, 0x736C6F77ull);
}

Tune jig()
{
    TuneRules rules;
    rules.mode = Mode::Mixolydian;
    rules.meter = Meter::sixEight();
    rules.low = 0;
    rules.high = 10;
    rules.busy = 0.8;
    return composeTune(rules, 0x6A6967ull);
}

// The only tune composed in Aeolian from the start; the later bards' tree pieces reach that mode
// by swapping the scale under a Dorian tune.
Tune slipJig()
{
    TuneRules rules;
    rules.mode = Mode::Aeolian;
    rules.meter = Meter::nineEight();
    rules.low = -1;
    rules.high = 9;
    rules.busy = 0.7;
    return composeTune(rules, 0x736C6970ull);
}

Tune hornpipe()
{
    TuneRules rules;
    rules.mode = Mode::Dorian;
    rules.meter = Meter::fourFour();
    rules.low = -1;
    rules.high = 9;
    rules.busy = 0.75;
    return composeTune(rules, 0x686F726Eull);
}

// Who plays a part of the tune, and how the harp goes under it.
struct Voices {
    // In each Voices here the lead's tonic lies 12 or 24 semitones above the bass tonic, so melody
    // and chords share a key. Moving one means moving the other, and the drone as well, which sits
    // 12 below the bass.
    Scale lead;
    Lead who;
    double leadVelocity;
    Scale bass;
    Comping comping;
    double compVelocity;
};

// One part of a tune, open phrase then closed, from `bar`; `variation`
// is how freely the lead ornaments it.
void playPart(Score& score, const Phrase& open, const Phrase& closed, int bar, const Voices& voices, double variation,
              bool rolls, Rng& rng)
{
    // Each phrase fills four bars, so a part takes eight and the closed phrase starts at bar + 4.
    // The lead is varied open phrase first, and both draw on the same rng: swapping these calls,
    // or the order of the parts in a piece, changes the ornaments of everything after.
    score.lead(varyPhrase(open, score.meter(), variation, rolls, rng), bar, voices.lead, voices.who,
               voices.leadVelocity);
    score.lead(varyPhrase(closed, score.meter(), variation, rolls, rng), bar + 4, voices.lead, voices.who,
               voices.leadVelocity);
    // The accompaniment takes its chords from the plain phrases, so ornaments in the lead never
    // alter the harmony.
    score.accompany(open.chords, bar, voices.bass, voices.comping, voices.compVelocity);
    score.accompany(closed.chords, bar + 4, voices.bass, voices.comping, voices.compVelocity);
}

// The bars of a phrase from `fromBar` on, moved to start at the phrase's
// start.
Phrase tail(const Phrase& phrase, int fromBar, const Meter& meter)
{
    // Taking bars 2 and 3 of a four-bar phrase moves a note at tick 2 * ticksPerBar + 3 to tick 3,
    // and chords 2 and 3 become 0 and 1. The loop copies each note, so the source phrase stays as
    // it was.
    Phrase part;
    const int from = fromBar * meter.ticksPerBar;
    for (MelodyNote note : phrase.notes) {
        // A note that starts before the cut is dropped whole, even if it is held across it.
        if (note.tick < from)
            continue;
        note.tick -= from;
        part.notes.push_back(note);
    }
    // There is one chord for each bar, so the bar number is also the index. fromBar must not
    // exceed the number of chords, or the range would start past its end.
    part.chords.assign(phrase.chords.begin() + fromBar, phrase.chords.end());
    return part;
}

// Seven plain doubles in a fixed order, which the compiler cannot check if two are swapped. The
// last goes to the room's size; settings not named here keep their defaults.
MixLevels levels(double harp, double wind, double drums, double pad, double drone, double room, double size)
{
    MixLevels mix;
    mix.harp = harp;
    mix.wind = wind;
    mix.drums = drums;
    mix.pad = pad;
    mix.drone = drone;
    mix.room = room;
    mix.roomSettings.size = size;
    return mix;
}

// --- The meeting place: D and G Mixolydian ---

Track meetingPlaceLoop02()
{
    // Three eight-bar parts fill the 24 bars: the harp states the first part, the flute repeats it
    // more freely, then takes the second. The meter, 88 beats a minute and 24 bars are repeated in
    // musicRecipes and must match there.
    const Tune tune = meetingTune();
    Score score(Meter::fourFour(), 88, 24, 0.54, 0x0201);
    Rng rng(0x0202);
    const Scale bass(Mode::Mixolydian, 50);
    Voices harp{Scale(Mode::Mixolydian, 62), Lead::Harp, 0.75, bass, Comping::Arpeggio, 0.45};
    Voices flute{Scale(Mode::Mixolydian, 74), Lead::Flute, 0.8, bass, Comping::Arpeggio, 0.42};
    playPart(score, tune.a, tune.a2, 0, harp, 0.0, false, rng);
    playPart(score, tune.a, tune.a2, 8, flute, 0.5, false, rng);
    playPart(score, tune.b, tune.b2, 16, flute, 0.3, false, rng);
    // The drum waits until bar 8, where the flute enters, leaving the harp's opening bare.
    score.drums(8, 16, Beat::Meeting, 0.55);
    score.drone(Scale(Mode::Mixolydian, 38), {0, 4}, 0.3, 0.8);
    return score.mix(levels(1.0, 1.0, 0.8, 1.0, 0.9, 0.8, 0.8));
}

Track meetingPlaceLoop03()
{
    // Each part is heard twice over 32 bars, with more variation the second time. The second part
    // passes from harp to flute, while the drum plays from the first bar.
    const Tune tune = meetingWaltz();
    Score score(Meter::threeFour(), 100, 32, 0.5, 0x0301);
    Rng rng(0x0302);
    const Scale bass(Mode::Mixolydian, 55);
    Voices flute{Scale(Mode::Mixolydian, 67), Lead::Flute, 0.8, bass, Comping::Waltz, 0.5};
    Voices harp{Scale(Mode::Mixolydian, 67), Lead::Harp, 0.75, bass, Comping::Arpeggio, 0.42};
    playPart(score, tune.a, tune.a2, 0, flute, 0.0, false, rng);
    playPart(score, tune.a, tune.a2, 8, flute, 0.6, false, rng);
    playPart(score, tune.b, tune.b2, 16, harp, 0.3, false, rng);
    playPart(score, tune.b, tune.b2, 24, flute, 0.5, false, rng);
    score.drums(0, 32, Beat::Waltz, 0.45);
    score.drone(Scale(Mode::Mixolydian, 43), {0, 4}, 0.3, 0.7);
    return score.mix(levels(1.0, 1.0, 0.7, 1.0, 0.9, 0.8, 0.78));
}

Track meetingPlace30()
{
    // Ten bars of four beats at 80 a minute make 40 beats of 0.75 s, exactly 30 s. A new tempo
    // needs a new number of bars to keep that length.
    const Tune tune = meetingTune();
    Score score(Meter::fourFour(), 80, 10, 0.54, 0x3001);
    Rng rng(0x3002);
    const Scale bass(Mode::Mixolydian, 50);
    const Scale harpScale(Mode::Mixolydian, 62);
    Voices flute{Scale(Mode::Mixolydian, 74), Lead::Flute, 0.8, bass, Comping::Arpeggio, 0.45};
    playPart(score, tune.a, tune.a2, 0, flute, 0.3, false, rng);
    score.drums(0, 8, Beat::Meeting, 0.5);
    // The harp echoes the closing bars and ends on a held chord.
    const Phrase echo = tail(tune.a2, 2, score.meter());
    // The echo's melody spans bars 8 and 9, but only bar 8 gets an ordinary chord; the held chord
    // takes bar 9 beneath the last of the tune.
    score.lead(echo, 8, harpScale, Lead::Harp, 0.7);
    score.accompany({echo.chords[0]}, 8, bass, Comping::Rolled, 0.5);
    score.finalChord(9, 0, bass, 0.6);
    score.drone(Scale(Mode::Mixolydian, 38), {0, 4}, 0.3, 0.8);
    return score.mix(levels(1.0, 1.0, 0.8, 1.0, 0.9, 0.85, 0.82));
}

// --- Under the bards' tree: E and A Dorian ---

Track bardsTree60()
{
    // Four bars of opening, two parts of eight and a four-bar close make 24 bars, or 72 beats at
    // 72 a minute: exactly 60 s.
    const Tune tune = bardsAir();
    Score score(Meter::threeFour(), 72, 24, 0.5, 0x6001);
    Rng rng(0x6002);
    const Scale bass(Mode::Dorian, 52);
    const Scale strings(Mode::Dorian, 52);
    Voices harp{Scale(Mode::Dorian, 64), Lead::Harp, 0.75, bass, Comping::Waltz, 0.4};
    Voices flute{Scale(Mode::Dorian, 76), Lead::LowFlute, 0.75, bass, Comping::Rolled, 0.45};
    // An opening of rolled chords, the air on the harp, the second part on
    // the low flute, and the air's close once more to end.
    score.accompany({0, 6, 3, 0}, 0, bass, Comping::Rolled, 0.45);
    playPart(score, tune.a, tune.a2, 4, harp, 0.0, false, rng);
    playPart(score, tune.b, tune.b2, 12, flute, 0.4, false, rng);
    // The strings play only under the second part, so they come and go with the flute.
    score.pad(tune.b.chords, 12, strings, 0.8);
    score.pad(tune.b2.chords, 16, strings, 0.8);
    score.lead(tune.a2, 20, harp.lead, Lead::Harp, 0.7);
    // Three chords, not four, since the held chord on bar 23 stands in for the last one.
    score.accompany({tune.a2.chords[0], tune.a2.chords[1], tune.a2.chords[2]}, 20, bass, Comping::Waltz, 0.38);
    score.finalChord(23, 0, bass, 0.5);
    score.drone(Scale(Mode::Dorian, 40), {0}, 0.2, 0.65);
    return score.mix(levels(1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 0.84));
}

Track bardsTreeLoop01()
{
    // Only the first part of the air is used, twice: plain on the harp, then varied on the low
    // flute an octave higher, where the strings join in. The second part is left to bardsTree60
    // and the later pieces.
    const Tune tune = bardsAir();
    Score score(Meter::threeFour(), 72, 16, 0.5, 0x0101);
    Rng rng(0x0102);
    const Scale bass(Mode::Dorian, 52);
    Voices harp{Scale(Mode::Dorian, 64), Lead::Harp, 0.75, bass, Comping::Waltz, 0.4};
    Voices flute{Scale(Mode::Dorian, 76), Lead::LowFlute, 0.75, bass, Comping::Waltz, 0.36};
    playPart(score, tune.a, tune.a2, 0, harp, 0.0, false, rng);
    playPart(score, tune.a, tune.a2, 8, flute, 0.5, false, rng);
    score.pad(tune.a.chords, 8, Scale(Mode::Dorian, 52), 0.7);
    score.pad(tune.a2.chords, 12, Scale(Mode::Dorian, 52), 0.7);
    score.drone(Scale(Mode::Dorian, 40), {0}, 0.2, 0.65);
    return score.mix(levels(1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 0.84));
}

Track bardsTreeLoop02()
{
    // The flute opens and the harp answers with the second part an octave lower. The strings
    // support the flute alone, and drop out for the harp.
    const Tune tune = bardsSlowAir();
    Score score(Meter::fourFour(), 64, 16, 0.5, 0x0201A);
    Rng rng(0x0202A);
    const Scale bass(Mode::Dorian, 45);
    Voices flute{Scale(Mode::Dorian, 69), Lead::Flute, 0.75, bass, Comping::Rolled, 0.5};
    Voices harp{Scale(Mode::Dorian, 57), Lead::Harp, 0.75, bass, Comping::Rolled, 0.45};
    playPart(score, tune.a, tune.a2, 0, flute, 0.2, false, rng);
    playPart(score, tune.b, tune.b2, 8, harp, 0.0, false, rng);
    score.pad(tune.a.chords, 0, Scale(Mode::Dorian, 57), 0.6);
    score.pad(tune.a2.chords, 4, Scale(Mode::Dorian, 57), 0.6);
    score.drone(Scale(Mode::Dorian, 33), {0, 4}, 0.25, 0.8);
    return score.mix(levels(1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 0.86));
}

// --- Ireland: dances on the whistle ---

Track irelandLoop01()
{
    // The usual dance form, each part played twice. The first time through is plain or nearly so
    // and the repeat much freer, so the listener knows the tune before it is decorated. Rolls are
    // allowed in the three dances and nowhere else.
    const Tune tune = jig();
    Score score(Meter::sixEight(), 84, 32, 0.5, 0x1101);
    Rng rng(0x1102);
    const Scale bass(Mode::Mixolydian, 50);
    Voices whistle{Scale(Mode::Mixolydian, 74), Lead::Whistle, 0.8, bass, Comping::Jig, 0.5};
    playPart(score, tune.a, tune.a2, 0, whistle, 0.0, true, rng);
    playPart(score, tune.a, tune.a2, 8, whistle, 0.7, true, rng);
    playPart(score, tune.b, tune.b2, 16, whistle, 0.2, true, rng);
    playPart(score, tune.b, tune.b2, 24, whistle, 0.7, true, rng);
    score.drums(0, 32, Beat::Jig, 0.42);
    score.drone(Scale(Mode::Mixolydian, 38), {0, 7}, 0.5, 0.8);
    return score.mix(levels(1.0, 1.0, 0.9, 1.0, 0.9, 0.7, 0.76));
}

Track irelandLoop02()
{
    // Each part is played once, so both are varied from the start. The score's meter, the tune's
    // and the SlipJig comping and beat all belong to nine-eight and must be changed together.
    const Tune tune = slipJig();
    Score score(Meter::nineEight(), 66, 16, 0.5, 0x1201);
    Rng rng(0x1202);
    const Scale bass(Mode::Aeolian, 52);
    Voices whistle{Scale(Mode::Aeolian, 76), Lead::Whistle, 0.78, bass, Comping::SlipJig, 0.48};
    playPart(score, tune.a, tune.a2, 0, whistle, 0.3, true, rng);
    playPart(score, tune.b, tune.b2, 8, whistle, 0.5, true, rng);
    score.drums(0, 16, Beat::SlipJig, 0.5);
    score.drone(Scale(Mode::Aeolian, 40), {0, 4}, 0.5, 0.8);
    return score.mix(levels(1.0, 1.0, 0.85, 1.0, 0.9, 0.75, 0.78));
}

Track irelandLoop03()
{
    // Laid out like irelandLoop02, one pass of each part in 16 bars, but in A Dorian. The Hornpipe
    // comping and beat go with the four-four bars.
    const Tune tune = hornpipe();
    Score score(Meter::fourFour(), 84, 16, 0.62, 0x1301);
    Rng rng(0x1302);
    const Scale bass(Mode::Dorian, 45);
    Voices whistle{Scale(Mode::Dorian, 69), Lead::Whistle, 0.8, bass, Comping::Hornpipe, 0.48};
    playPart(score, tune.a, tune.a2, 0, whistle, 0.4, true, rng);
    playPart(score, tune.b, tune.b2, 8, whistle, 0.6, true, rng);
    score.drums(0, 16, Beat::Hornpipe, 0.55);
    score.drone(Scale(Mode::Dorian, 33), {0, 4}, 0.45, 0.8);
    return score.mix(levels(1.0, 1.0, 0.85, 1.0, 0.9, 0.75, 0.78));
}

// --- The bards' tree, later: the airs again, Aeolian, at dusk ---

Track bardsTreeLater30()
{
    // Twelve bars of three beats at 72 a minute make 36 beats, exactly 30 s. playPart does not fit
    // here, because the lead changes from harp to flute between the two phrases of the first part.
    const Tune tune = bardsAir();
    Score score(Meter::threeFour(), 72, 12, 0.5, 0x3101);
    Rng rng(0x3102);
    const Scale bass(Mode::Aeolian, 52);
    const Scale strings(Mode::Aeolian, 52);
    const Scale harpScale(Mode::Aeolian, 64);
    // The Dorian air is placed in an Aeolian scale just by passing another Scale; the tune itself
    // is untouched. Every scale in this piece must be Aeolian, or lead, strings and drone would
    // disagree on the notes where the modes differ.
    score.lead(tune.a, 0, harpScale, Lead::Harp, 0.72);
    score.lead(varyPhrase(tune.a2, score.meter(), 0.3, false, rng), 4, Scale(Mode::Aeolian, 76), Lead::LowFlute,
               0.72);
    score.accompany(tune.a.chords, 0, bass, Comping::Rolled, 0.42);
    score.accompany(tune.a2.chords, 4, bass, Comping::Rolled, 0.42);
    score.pad(tune.a.chords, 0, strings, 0.8);
    score.pad(tune.a2.chords, 4, strings, 0.8);
    // The second part's closing phrase on the harp, ending on a held chord.
    score.lead(varyPhrase(tune.b2, score.meter(), 0.3, false, rng), 8, harpScale, Lead::Harp, 0.66);
    score.accompany({tune.b2.chords[0], tune.b2.chords[1], tune.b2.chords[2]}, 8, bass, Comping::Rolled, 0.4);
    // The strings keep all four chords, so they sound on through bar 11 beneath the held chord,
    // where the harp's own accompaniment has stopped.
    score.pad(tune.b2.chords, 8, strings, 0.7);
    score.finalChord(11, 0, bass, 0.5);
    score.drone(Scale(Mode::Aeolian, 40), {0, 4}, 0.15, 1.0);
    return score.mix(levels(1.0, 1.0, 0.0, 1.1, 1.0, 1.05, 0.86));
}

Track bardsTreeLoop05()
{
    // The bards' air as a lullaby: the same notes felt in two slow beats.
    const Tune tune = bardsAir();
    // The air is composed in three-four, yet a bar of six-eight holds the same six eighth notes,
    // so its phrases fit without change. The tempo counts two beats to the bar: 32 beats at 44 a
    // minute, about 43.6 s.
    Score score(Meter::sixEight(), 44, 16, 0.5, 0x0501);
    Rng rng(0x0502);
    const Scale bass(Mode::Aeolian, 47);
    Voices harp{Scale(Mode::Aeolian, 59), Lead::Harp, 0.72, bass, Comping::Rolled, 0.4};
    Voices flute{Scale(Mode::Aeolian, 71), Lead::LowFlute, 0.72, bass, Comping::Jig, 0.36};
    playPart(score, tune.a, tune.a2, 0, harp, 0.0, false, rng);
    playPart(score, tune.b, tune.b2, 8, flute, 0.3, false, rng);
    const Scale strings(Mode::Aeolian, 47);
    // The strings run unbroken through all 16 bars, one four-bar phrase at a time, and soften
    // slightly when the flute takes over.
    score.pad(tune.a.chords, 0, strings, 0.55);
    score.pad(tune.a2.chords, 4, strings, 0.55);
    score.pad(tune.b.chords, 8, strings, 0.5);
    score.pad(tune.b2.chords, 12, strings, 0.5);
    score.drone(Scale(Mode::Aeolian, 35), {0}, 0.15, 1.0);
    return score.mix(levels(1.0, 1.0, 0.0, 1.1, 1.0, 1.05, 0.86));
}

Track bardsTreeLoop06()
{
    // The slow air with the roles of bardsTreeLoop02 reversed: the harp leads first, then the low
    // flute. The strings play throughout and grow a little for the flute.
    const Tune tune = bardsSlowAir();
    Score score(Meter::fourFour(), 63, 16, 0.5, 0x0601);
    Rng rng(0x0602);
    const Scale bass(Mode::Aeolian, 50);
    Voices flute{Scale(Mode::Aeolian, 74), Lead::LowFlute, 0.72, bass, Comping::Rolled, 0.42};
    Voices harp{Scale(Mode::Aeolian, 62), Lead::Harp, 0.85, bass, Comping::Rolled, 0.45};
    playPart(score, tune.a, tune.a2, 0, harp, 0.0, false, rng);
    playPart(score, tune.b, tune.b2, 8, flute, 0.3, false, rng);
    const Scale strings(Mode::Aeolian, 50);
    score.pad(tune.a.chords, 0, strings, 0.5);
    score.pad(tune.a2.chords, 4, strings, 0.5);
    score.pad(tune.b.chords, 8, strings, 0.6);
    score.pad(tune.b2.chords, 12, strings, 0.6);
    score.drone(Scale(Mode::Aeolian, 38), {0, 4}, 0.15, 1.0);
    return score.mix(levels(1.0, 1.0, 0.0, 1.1, 1.0, 1.05, 0.88));
}

// Seconds a beat, times beats a bar, times bars: 24 bars of four beats at 88 a minute are 96
// beats, about 65.45 s. Dividing as doubles keeps any part of a beat that integer division would
// drop.
double lengthOf(Meter meter, double bpm, int bars)
{
    return 60.0 / bpm * double(meter.ticksPerBar) / double(meter.ticksPerBeat) * bars;
}

}  // namespace

// Writes the tunes out as text, for reading the melodies without rendering any sound. Each tune
// gives a title line and four phrase lines, each with its chord numbers, a bar and the notes from
// describe.
std::string tuneSheet()
{
    // Every tune is composed afresh here from the same functions the pieces call, so the sheet
    // follows any change to rules or seeds. A new tune has to be added by hand.
    const std::pair<const char*, Tune> tunes[] = {
        {"the meeting place (4/4, Mixolydian)", meetingTune()}, {"meeting waltz (3/4, Mixolydian)", meetingWaltz()},
        {"bards' air (3/4, Dorian)", bardsAir()},              {"bards' slow air (4/4, Dorian)", bardsSlowAir()},
        {"jig (6/8, Mixolydian)", jig()},                     {"slip jig (9/8, Aeolian)", slipJig()},
        {"hornpipe (4/4, Dorian)", hornpipe()},
    };
    std::string sheet;
    for (const auto& [name, tune] : tunes) {
        sheet += std::string(name) + "\n";
        // These point into the tune bound by reference above, which lives in the array until the
        // function returns. The labels are padded to two characters so that the columns line up.
        const std::pair<const char*, const Phrase*> phrases[] = {
            {"A ", &tune.a}, {"A'", &tune.a2}, {"B ", &tune.b}, {"B'", &tune.b2}};
        for (const auto& [label, phrase] : phrases) {
            sheet += std::string("  ") + label + " chords";
            for (int chord : phrase->chords)
                sheet += " " + std::to_string(chord);
            sheet += " | " + describe(*phrase) + "\n";
        }
    }
    return sheet;
}

// Pairs each output path with its length in seconds and the function that renders it; nothing is
// rendered while the list is built. The lengths are worked out apart from the Score inside each
// piece, so meter, tempo and bars must be changed in both places. The paths do not follow the
// function names everywhere: the 30secsa, loop05 and loop06 bards' tree files are the later,
// Aeolian pieces.
std::vector<Recipe> musicRecipes()
{
    return {
        {"Music/the-meeting-place-loop02.ogg", true, lengthOf(Meter::fourFour(), 88, 24), meetingPlaceLoop02},
        {"Music/the-meeting-place-loop03.ogg", true, lengthOf(Meter::threeFour(), 100, 32), meetingPlaceLoop03},
        {"Music/the-meeting-place-30secs.ogg", true, 30.0, meetingPlace30},
        {"Music/under-the-bards-tree-60secsa.ogg", true, 60.0, bardsTree60},
        {"Music/under-the-bards-tree-loop01a.ogg", true, lengthOf(Meter::threeFour(), 72, 16), bardsTreeLoop01},
        {"Music/under-the-bards-tree-loop02a.ogg", true, lengthOf(Meter::fourFour(), 64, 16), bardsTreeLoop02},
        {"Music/ireland-loop01.ogg", true, lengthOf(Meter::sixEight(), 84, 32), irelandLoop01},
        {"Music/ireland-loop02.ogg", true, lengthOf(Meter::nineEight(), 66, 16), irelandLoop02},
        {"Music/ireland-loop03.ogg", true, lengthOf(Meter::fourFour(), 84, 16), irelandLoop03},
        {"Music/under-the-bards-tree-30secsa.ogg", true, 30.0, bardsTreeLater30},
        {"Music/under-the-bards-tree-loop05.ogg", true, lengthOf(Meter::sixEight(), 44, 16), bardsTreeLoop05},
        {"Music/under-the-bards-tree-loop06.ogg", true, lengthOf(Meter::fourFour(), 63, 16), bardsTreeLoop06},
    };
}

}  // namespace audiogen
