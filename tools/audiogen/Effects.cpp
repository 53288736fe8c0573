// The game's sound effects, each made from scratch: struck wood and metal
// from their modes of vibration, paper and hands from shaped noise, birds
// from gliding whistles, and a small fanfare on synthesised horns.

#include "Catalogue.h"
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

namespace {

// A little room around a dry effect: wet is mixed in at `amount`.
void addRoom(Track& track, double amount, double size)
{
    RoomSettings room;
    room.size = size;
    room.damping = 0.5;
    room.predelay = 0.008;
    Track wet = reverb(track, room);
    track.addStereo(wet, 0, amount);
}

// A soft wooden click: a small hardwood block tapped with a fingertip.
Track menuTick()
{
    Rng rng(0x4D54);
    Track track(framesOf(0.1), false);
    const std::vector<BellPartial> wood = {
        {1.0, 1.0, 0.016}, {2.41, 0.5, 0.010}, {4.3, 0.25, 0.006}, {6.1, 0.12, 0.004}};
    std::vector<float> knock = struckBar(640.0, wood, 0.09, 0.0012, rng);
    std::vector<float> touch(size_t(framesOf(0.006)), 0.0f);
    Biquad soft = Biquad::lowpass(2600.0, 0.7);
    for (size_t i = 0; i < touch.size(); ++i)
        touch[i] = float(soft.process(rng.noise()) * std::exp(-double(i) / (0.0012 * kRate)) * 0.35);
    track.addMono(knock, framesOf(0.001), 1.0, 0.0);
    track.addMono(touch, framesOf(0.001), 1.0, 0.0);
    return track;
}

// A bright two-note chime: a small bar struck twice, the second a fifth up.
Track matchTick()
{
    Rng rng(0x4D41);
    Track track(framesOf(0.75), false);
    const std::vector<BellPartial> bar = {{1.0, 1.0, 0.32}, {2.76, 0.45, 0.09}, {5.40, 0.2, 0.035}};
    track.addMono(struckBar(midiToHz(85), bar, 0.6, 0.0025, rng), framesOf(0.002), 0.8, -0.2);
    track.addMono(struckBar(midiToHz(92), bar, 0.62, 0.0025, rng), framesOf(0.082), 0.9, 0.2);
    addRoom(track, 0.25, 0.72);
    return track;
}

// A dull low knock: a fist on a thick wooden table.
Track wrongSelection()
{
    Rng rng(0x5753);
    Track track(framesOf(0.2), false);
    const std::vector<BellPartial> table = {{1.0, 1.0, 0.045}, {2.35, 0.45, 0.025}, {4.1, 0.18, 0.012}};
    std::vector<float> knock = struckBar(150.0, table, 0.18, 0.002, rng);
    std::vector<float> thump(size_t(framesOf(0.03)), 0.0f);
    Biquad low = Biquad::lowpass(700.0, 0.7);
    for (size_t i = 0; i < thump.size(); ++i)
        thump[i] = float(low.process(rng.noise()) * std::exp(-double(i) / (0.006 * kRate)) * 0.8);
    track.addMono(knock, framesOf(0.001), 1.0, 0.0);
    track.addMono(thump, framesOf(0.001), 1.0, 0.0);
    return track;
}

// A short dissonant buzz: two reedy tones a semitone apart, twice.
Track wrongMatch()
{
    Track track(framesOf(0.4), false);
    const double tones[] = {196.0, 207.65};
    for (int pulse = 0; pulse < 2; ++pulse) {
        const double start = pulse == 0 ? 0.005 : 0.19;
        const double length = pulse == 0 ? 0.15 : 0.19;
        std::vector<float> buzz(size_t(framesOf(length)), 0.0f);
        for (size_t i = 0; i < buzz.size(); ++i) {
            double t = double(i) / kRate;
            double env = std::min(1.0, t / 0.008) * std::min(1.0, (length - t) / 0.04);
            double sum = 0.0;
            for (double hz : tones)
                for (int h = 1; h * hz < 3500.0; h += 2)  // odd partials: hollow and reedy
                    sum += sine(hz * h * t) / h;
            buzz[i] = float(sum * env * 0.35);
        }
        filterMono(buzz, Biquad::lowpass(1800.0, 0.7));
        track.addMono(buzz, framesOf(start), 1.0, 0.0);
    }
    return track;
}

// One bird's note: a whistle gliding from one pitch to another, with a
// flutter of vibrato and a soft swell.
std::vector<float> birdNote(double fromHz, double toHz, double seconds, double flutterHz, double flutterDepth,
                            Rng& rng)
{
    std::vector<float> note(size_t(framesOf(seconds)), 0.0f);
    double phase = rng.uniform();
    for (size_t i = 0; i < note.size(); ++i) {
        double x = double(i) / double(note.size());
        double glide = fromHz * std::pow(toHz / fromHz, x);
        double hz = glide * (1.0 + flutterDepth * sine(flutterHz * double(i) / kRate));
        phase += hz / kRate;
        double env = std::sin(kPi * x);
        note[i] = float(env * env * (sine(phase) + 0.08 * sine(2.0 * phase)));
    }
    return note;
}

// Birdsong for the menus: three birds of different kinds in a garden,
// a few seconds that would loop without a seam.
Track birdsChirping()
{
    Rng rng(0x4243);
    const double seconds = 4.6;
    Track track(framesOf(seconds), true);
    // A warbler near by: short falling notes in a quick phrase, then a
    // shorter answer.
    for (double phraseAt : {0.12, 2.6}) {
        double t = phraseAt;
        int notes = phraseAt < 1.0 ? 7 : 4;
        for (int k = 0; k < notes; ++k) {
            double from = rng.range(3600.0, 5200.0);
            double to = from * rng.range(0.55, 0.8);
            double length = rng.range(0.05, 0.09);
            std::vector<float> note = birdNote(from, to, length, 55.0, 0.02, rng);
            track.addMono(note, framesOf(t), 0.5 * rng.range(0.7, 1.0), -0.45);
            t += length + rng.range(0.03, 0.07);
        }
    }
    // A trill further off: a run of tiny rising chirps.
    for (double trillAt : {1.55, 3.45}) {
        int chirps = trillAt < 2.0 ? 14 : 9;
        for (int k = 0; k < chirps; ++k) {
            double from = 3800.0 + 40.0 * k;
            std::vector<float> chirp = birdNote(from, from * 1.25, 0.028, 0.0, 0.0, rng);
            double swell = std::sin(kPi * (k + 0.5) / chirps);
            track.addMono(chirp, framesOf(trillAt + 0.055 * k), 0.22 * swell, 0.6);
        }
    }
    // A clear call in between: a held note and a long slide down; the
    // second time only the slide.
    std::vector<float> held = birdNote(2900.0, 3100.0, 0.22, 6.0, 0.01, rng);
    track.addMono(held, framesOf(0.95), 0.3, 0.1);
    std::vector<float> slide = birdNote(3300.0, 2500.0, 0.3, 7.0, 0.012, rng);
    track.addMono(slide, framesOf(1.25), 0.3, 0.1);
    std::vector<float> lateSlide = birdNote(3500.0, 2600.0, 0.34, 7.0, 0.012, rng);
    track.addMono(lateSlide, framesOf(2.05), 0.24, 0.2);
    filterTrack(track, Biquad::highpass(1200.0, 0.7));
    addRoom(track, 0.35, 0.7);
    return track;
}

// Applause: a small crowd of clappers, each with a pace and hands of their
// own, joining in, clapping, and tailing off.
Track clap()
{
    Rng rng(0x434C);
    const double seconds = 3.2;
    Track track(framesOf(seconds), false);
    const int clappers = 22;
    for (int c = 0; c < clappers; ++c) {
        double rate = rng.range(3.6, 5.6);
        double start = rng.range(0.0, 0.35);
        double stop = rng.range(1.9, 2.8);
        double pan = rng.range(-0.8, 0.8);
        double level = rng.range(0.4, 1.0);
        double centre = rng.range(900.0, 2600.0);
        double q = rng.range(0.8, 1.8);
        double decay = rng.range(0.006, 0.014);
        for (double t = start; t < stop; t += (1.0 / rate) * rng.range(0.9, 1.1)) {
            double swell = std::min(1.0, (t + 0.05) / 0.4) * std::min(1.0, std::max(0.0, (stop - t) / 0.6));
            std::vector<float> hit(size_t(framesOf(0.06)), 0.0f);
            Biquad band = Biquad::bandpass(centre * rng.range(0.92, 1.08), q);
            for (size_t i = 0; i < hit.size(); ++i) {
                double x = double(i) / kRate;
                double env = std::min(1.0, x / 0.0008) * std::exp(-x / decay);
                hit[i] = float(band.process(rng.noise()) * env);
            }
            track.addMono(hit, framesOf(t), level * swell * 0.7, pan);
        }
    }
    addRoom(track, 0.3, 0.75);
    return track;
}

// A horn tone for the fanfare: a band-limited buzz whose brightness opens
// with the breath, with a little vibrato on long notes.
std::vector<float> horn(double hz, double seconds, double velocity, Rng& rng)
{
    const double release = 0.12;
    std::vector<float> out(size_t(framesOf(seconds + release)), 0.0f);
    double phase = rng.uniform();
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = t < 0.035 ? t / 0.035 : (t < seconds ? 1.0 - 0.15 * (t - 0.035) / seconds : 0.0);
        if (t >= seconds)
            env = 0.85 * std::max(0.0, 1.0 - (t - seconds) / release);
        double vib = t > 0.25 ? 0.004 * sine(5.2 * t) : 0.0;
        phase += hz * (1.0 + vib) / kRate;
        double open = 0.35 + 0.65 * std::min(1.0, t / 0.06) * velocity;  // the bell opening
        double sum = 0.0;
        for (int h = 1; h * hz < 5000.0; ++h) {
            double level = 1.0 / h * std::exp(-double(h - 1) * (1.3 - open));
            sum += level * sine(phase * h);
        }
        out[i] = float(sum * env * velocity * 0.3);
    }
    return out;
}

// A fanfare for a won journey: a rising call on two horns in thirds, a
// harp sweeping up, and a held chord with a drum roll under it.
Track youWin()
{
    Rng rng(0x5957);
    const double seconds = 3.6;
    Track track(framesOf(seconds), false);
    struct Call {
        double at, length;
        int upper, lower;  // MIDI notes of the two horns
        double velocity;
    };
    const Call calls[] = {
        {0.00, 0.13, 69, 62, 0.75}, {0.15, 0.13, 69, 66, 0.75}, {0.30, 0.13, 74, 69, 0.8},
        {0.45, 0.45, 78, 74, 0.95}, {0.95, 0.13, 76, 72, 0.75}, {1.10, 0.13, 78, 74, 0.8},
        {1.25, 1.45, 81, 78, 1.0},
    };
    for (const Call& call : calls) {
        track.addMono(horn(midiToHz(call.upper), call.length, call.velocity, rng), framesOf(call.at), 0.55, 0.2);
        track.addMono(horn(midiToHz(call.lower), call.length, call.velocity * 0.9, rng), framesOf(call.at + 0.004),
                      0.5, -0.2);
    }
    // The harp sweeps up a D major chord into the held note.
    const int sweep[] = {50, 54, 57, 62, 66, 69, 74, 78, 81, 86};
    for (int k = 0; k < 10; ++k) {
        Pluck string;
        string.hz = midiToHz(sweep[k]);
        string.velocity = 0.7;
        string.decay = std::clamp(6.0 * std::sqrt(110.0 / string.hz), 1.0, 5.0);
        string.brightness = 0.6;
        string.length = seconds - 1.0 - 0.035 * k;
        track.addMono(pluckString(string, rng), framesOf(1.0 + 0.035 * k), 0.35, -0.3 + 0.06 * k);
    }
    // A roll on the frame drum swelling into the final chord, and its stroke.
    for (int k = 0; k < 10; ++k) {
        double v = 0.2 + 0.05 * k;
        track.addMono(frameDrum(v, false, rng), framesOf(0.75 + 0.05 * k), 0.45, 0.0);
    }
    track.addMono(frameDrum(1.0, true, rng), framesOf(1.25), 0.7, 0.0);
    addRoom(track, 0.35, 0.8);
    return track;
}

// A coin on a hard floor: the ring of a thin metal disc.
std::vector<float> coinHit(double hz, double velocity, double ring, Rng& rng)
{
    const std::vector<BellPartial> disc = {{1.0, 1.0, 0.16 * ring},  {1.47, 0.7, 0.12 * ring}, {2.09, 0.55, 0.08 * ring},
                                           {2.56, 0.4, 0.06 * ring}, {3.6, 0.25, 0.04 * ring}};
    std::vector<float> hit = struckBar(hz, disc, 0.35 * ring + 0.04, 0.0004, rng);
    for (float& s : hit)
        s = float(s * velocity);
    return hit;
}

// Falling coins: a handful spilling onto a pile, each landing, bouncing a
// few times lower and quicker, and settling.
Track coins()
{
    Rng rng(0x434F);
    const double seconds = 1.9;
    Track track(framesOf(seconds), false);
    const int count = 13;
    for (int c = 0; c < count; ++c) {
        double land = 0.01 + 0.75 * std::pow(double(c) / count, 1.3) + rng.range(0.0, 0.04);
        double hz = rng.range(2100.0, 3300.0);
        double pan = rng.range(-0.6, 0.6);
        double velocity = rng.range(0.55, 1.0);
        double gap = rng.range(0.09, 0.14);
        double t = land;
        for (int bounce = 0; bounce < 4 && t < seconds - 0.4; ++bounce) {
            double ring = bounce == 0 ? 1.0 : 0.6;
            track.addMono(coinHit(hz * rng.range(0.99, 1.01), velocity, ring, rng), framesOf(t), 0.25, pan);
            t += gap;
            gap *= 0.6;
            velocity *= 0.55;
        }
    }
    filterTrack(track, Biquad::highpass(600.0, 0.7));
    addRoom(track, 0.2, 0.7);
    return track;
}

// Wind chimes: five tubes tuned to a pentatonic set, struck by gusts.
Track chimes()
{
    Rng rng(0x4348);
    const double seconds = 5.0;
    Track track(framesOf(seconds), false);
    const int tubes[] = {81, 83, 85, 88, 90};  // A5 B5 C#6 E6 F#6
    const double pans[] = {-0.6, -0.3, 0.0, 0.3, 0.6};
    const std::vector<BellPartial> tube = {{1.0, 1.0, 1.1}, {2.76, 0.35, 0.4}, {5.40, 0.15, 0.15}, {8.93, 0.05, 0.07}};
    // Three gusts; each sets several tubes ringing in a quick tumble.
    const double gusts[] = {0.02, 1.3, 2.4};
    int last = -1;
    for (double gust : gusts) {
        int strikes = 4 + rng.below(3);
        double t = gust;
        for (int k = 0; k < strikes; ++k) {
            int which = rng.below(5);
            if (which == last)
                which = (which + 2) % 5;
            last = which;
            double velocity = rng.range(0.4, 1.0) * (gust > 2.0 ? 0.7 : 1.0);
            std::vector<float> ring = struckBar(midiToHz(tubes[which]), tube, seconds - t, 0.001, rng);
            track.addMono(ring, framesOf(t), 0.3 * velocity, pans[which]);
            t += rng.range(0.07, 0.22);
        }
    }
    addRoom(track, 0.3, 0.8);
    fadeEdges(track, 0.0, 0.5);
    return track;
}

// Turning a page of the help book: paper rustling as it lifts and bends,
// rising in pitch as it sweeps over, crackling, and a soft flap as it
// lands.
Track helpScreen()
{
    Rng rng(0x4853);
    const double seconds = 0.62;
    Track track(framesOf(seconds), false);
    const long frames = track.frames();
    Biquad sweep = Biquad::bandpass(1200.0, 0.9);
    double flutter = 0.0, flutterTarget = 0.0;
    for (long i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        if (i % 32 == 0)
            sweep = Biquad::bandpass(1200.0 * std::pow(3.5, std::min(1.0, t / 0.4)), 0.9);
        // The sheet does not move evenly: its loudness wavers every few
        // milliseconds.
        if (i % 90 == 0)
            flutterTarget = rng.range(0.25, 1.0);
        flutter += (flutterTarget - flutter) * 0.02;
        double env = t < 0.2 ? std::pow(t / 0.2, 1.5) : std::max(0.0, 1.0 - (t - 0.2) / 0.25);
        double s = sweep.process(rng.noise()) * env * flutter * 0.4;
        double pan = -0.5 + t / seconds;
        double angle = (pan + 1.0) * kPi / 4.0;
        track.add(i, float(s * std::cos(angle)), float(s * std::sin(angle)));
    }
    // Crackle: tiny bursts, thickest mid-turn.
    for (int k = 0; k < 70; ++k) {
        double t = 0.04 + 0.42 * rng.uniform();
        double density = std::sin(kPi * (t - 0.04) / 0.42);
        std::vector<float> grain(size_t(framesOf(0.005)), 0.0f);
        Biquad band = Biquad::bandpass(rng.range(2000.0, 6000.0), 1.5);
        for (size_t i = 0; i < grain.size(); ++i)
            grain[i] = float(band.process(rng.noise()) * std::exp(-double(i) / (0.0009 * kRate)));
        track.addMono(grain, framesOf(t), 0.45 * density * rng.range(0.3, 1.0), -0.4 + 0.8 * (t / 0.5));
    }
    // The page lands.
    std::vector<float> flap(size_t(framesOf(0.15)), 0.0f);
    Biquad low = Biquad::bandpass(320.0, 1.2);
    for (size_t i = 0; i < flap.size(); ++i) {
        double x = double(i) / kRate;
        flap[i] = float(low.process(rng.noise()) * std::min(1.0, x / 0.004) * std::exp(-x / 0.018));
    }
    track.addMono(flap, framesOf(0.43), 0.9, 0.35);
    return track;
}

// A gentle warning: two soft, round notes falling a minor third.
Track warningPopup()
{
    Rng rng(0x5750);
    Track track(framesOf(0.8), false);
    const std::vector<BellPartial> soft = {{1.0, 1.0, 0.35}, {2.0, 0.25, 0.15}, {3.0, 0.1, 0.08}, {4.0, 0.04, 0.05}};
    track.addMono(struckBar(midiToHz(79), soft, 0.5, 0.008, rng), framesOf(0.002), 0.8, -0.1);
    track.addMono(struckBar(midiToHz(76), soft, 0.55, 0.008, rng), framesOf(0.21), 0.85, 0.1);
    addRoom(track, 0.2, 0.7);
    return track;
}

}  // namespace

std::vector<Recipe> effectRecipes()
{
    return {
        {"MenuTick.ogg", false, 0.1, menuTick},
        {"MatchTick.ogg", false, 0.75, matchTick},
        {"WrongSelection2.ogg", false, 0.2, wrongSelection},
        {"WrongMatch.ogg", false, 0.4, wrongMatch},
        {"BirdsChirping.ogg", false, 4.6, birdsChirping},
        {"CLAP.ogg", false, 3.2, clap},
        {"YouWin.ogg", false, 3.6, youWin},
        {"Coins.ogg", false, 1.9, coins},
        {"Chimes.ogg", false, 5.0, chimes},
        {"Help_Screen.ogg", false, 0.62, helpScreen},
        {"WarningPopup.ogg", false, 0.8, warningPopup},
    };
}

}  // namespace audiogen
