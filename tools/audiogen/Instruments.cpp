/*
 * Synthesises single notes and wind phrases sample by sample: a tuned feedback delay line for the
 * plucked string, and sums of sines, filtered noise or a wavetable for the others. Each public
 * function stands alone: it sizes a buffer, sets up phases and filters, runs one loop over the
 * frames and returns the result. Nothing outlives a call except the state of the caller's Rng, so
 * the order of calls, and of draws within them, decides the exact sound. Two helpers tune the
 * string's loop to a fraction of a sample, and rampEnd silences tails that may still be sounding.
 */
#include "Instruments.h"

#include <algorithm>
#include <complex>

namespace audiogen {

namespace {

// Phase delay, in samples, of the first-order allpass (c + z^-1)/(1 + c z^-1)
// at w radians per sample.
double allpassDelay(double c, double w)
{
    std::complex<double> z1 = std::polar(1.0, -w);
    std::complex<double> h = (c + z1) / (1.0 + c * z1);
    double phase = std::arg(h);
    // std::arg answers between -pi and pi, while this filter's phase runs from 0 down to -pi, so a
    // positive angle is one turn too high. With c = 0 the filter is a plain one-sample delay: the
    // phase is -w and the result is 1.
    if (phase > 0)
        phase -= 2 * kPi;
    return -phase / w;
}

// The allpass coefficient whose delay at w is `delay` samples (0.1 .. 1.9).
double allpassFor(double delay, double w)
{
    // Bisection: too long a delay at mid means c must rise, so lo moves up. Sixty halvings narrow
    // the bracket beyond double precision, and a delay out of reach settles at one of the bounds.
    double lo = -0.95, hi = 0.95;  // the delay falls as c rises
    for (int i = 0; i < 60; ++i) {
        double mid = 0.5 * (lo + hi);
        if (allpassDelay(mid, w) > delay)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// Fades the last `seconds` in place along a half cosine, counting back from the end so that the
// final sample becomes exactly 0. A buffer shorter than the fade is faded over its whole length;
// an empty one is left alone.
void rampEnd(std::vector<float>& samples, double seconds)
{
    long n = long(samples.size());
    long fade = std::min(n, framesOf(seconds));
    for (long i = 0; i < fade; ++i) {
        double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(fade));
        samples[size_t(n - 1 - i)] = float(samples[size_t(n - 1 - i)] * g);
    }
}

}  // namespace

// The integer delay, the lowpass delay and the allpass delay must add up to one period, and the
// gains around the loop set the decay. Both are computed from `smooth`, so it has to be final
// before any of them is worked out.
std::vector<float> pluckString(const Pluck& note, Rng& rng)
{
    const double period = kRate / note.hz;
    const double w = 2.0 * kPi * note.hz / kRate;
    // Soft strokes lose their upper partials sooner; high strings need less
    // smoothing per pass since they make many more passes a second.
    double smooth = (1.0 - note.brightness) * 0.75 * std::sqrt(220.0 / note.hz) + (1.0 - note.velocity) * 0.15;
    // The defaults at 220 Hz give 0.5 * 0.75 + 0.2 * 0.15 = 0.405; at 880 Hz the first term halves
    // and the sum is 0.2175.
    smooth = std::clamp(smooth, 0.05, 0.8);
    // Gain and delay of the one-pole lowpass at the fundamental, needed to cancel its effect on
    // decay and pitch.
    const double magnitude = (1.0 - smooth) / std::sqrt(1.0 - 2.0 * smooth * std::cos(w) + smooth * smooth);
    const double smoothDelay = std::atan2(smooth * std::sin(w), 1.0 - smooth * std::cos(w)) / w;
    // A note makes hz * decay passes in its decay time, so each pass keeps 0.001^(1/passes): for
    // 220 Hz and 3 s, 660 passes at about 0.9896. Dividing by magnitude makes up for what the
    // lowpass already takes.
    double loss = std::pow(0.001, 1.0 / (note.hz * note.decay)) / magnitude;
    // The lowpass passes 0 Hz at full gain and the allpass changes no level, so a loss of 1 or
    // more would keep the loop ringing or growing.
    loss = std::min(loss, 0.99995);
    const double dampedLoss = std::pow(0.001, 1.0 / (note.hz * 0.12)) / magnitude;

    const double rest = period - smoothDelay;
    // Taking off 0.4 before rounding down leaves the allpass 0.4 to 1.4 samples, well inside its
    // range: a rest of 100.3 splits into 99 and 1.3.
    const int delay = std::max(2, int(std::floor(rest - 0.4)));
    const double c = allpassFor(rest - delay, w);

    const long frames = note.length > 0 ? framesOf(note.length) : framesOf(note.decay * 1.25 + 0.05);
    std::vector<float> out(size_t(std::max(1L, frames)), 0.0f);

    // The stroke: one period of noise through a steep lowpass (a
    // fingertip, not a plectrum; darker when soft).
    const int burst = std::max(2, int(std::lround(period)));
    std::vector<double> excitation(static_cast<size_t>(burst));
    // With the defaults this is 220 * (3 + 4) = 1540 Hz.
    const double cutoff = std::min(note.hz * (3.0 + 10.0 * note.velocity * note.brightness), 4000.0);
    Biquad soften = Biquad::lowpass(cutoff, 0.6), soften2 = Biquad::lowpass(cutoff, 0.6);
    for (double& e : excitation)
        e = soften2.process(soften.process(rng.noise()));
    // Subtracting a copy of the noise delayed by this much weakens the harmonics that have a node
    // at the plucking point. A position of 0.18 on a 200-sample period gives 36 samples.
    const int pluckAt = std::max(1, int(std::lround(note.position * period)));
    std::vector<double> shaped(static_cast<size_t>(burst));
    double mean = 0.0;
    for (int i = 0; i < burst; ++i) {
        shaped[size_t(i)] = excitation[size_t(i)] - (i >= pluckAt ? excitation[size_t(i - pluckAt)] : 0.0);
        mean += shaped[size_t(i)];
    }
    // The offset goes before the power is measured, or it would count as part of the stroke's
    // energy.
    mean /= burst;
    double power = 0.0;
    for (double& e : shaped) {
        e -= mean;
        power += e * e;
    }
    // Every stroke starts with the same energy for its velocity, however
    // dark its noise came out.
    const double strength = note.velocity * 0.5 / std::sqrt(std::max(power / burst, 1e-12));
    // A smooth window over the period: the string's first shape has no
    // corner where its end meets its start, so the stroke does not click.
    for (int i = 0; i < burst; ++i)
        shaped[size_t(i)] *= strength * std::sqrt(2.0) * std::sin(kPi * (i + 0.5) / burst);

    std::vector<double> line(size_t(delay), 0.0);
    size_t index = 0;
    double smoothed = 0.0, apIn = 0.0, apOut = 0.0;
    double dcIn = 0.0, dcOut = 0.0;
    // Without damping the switch lies past the last frame, so it is never reached.
    const long dampFrom = note.damp > 0 ? framesOf(note.damp) : frames + 1;
    for (long n = 0; n < frames; ++n) {
        double delayed = line[index];
        smoothed = (1.0 - smooth) * delayed + smooth * smoothed;
        // The allpass as a difference equation; c must be the coefficient found above, or the note
        // goes out of tune.
        double passed = c * smoothed + apIn - c * apOut;
        apIn = smoothed;
        apOut = passed;
        double g = n < dampFrom ? loss : dampedLoss;
        double y = g * passed + (n < burst ? shaped[size_t(n)] : 0.0);
        // The line keeps y itself. The blocker below acts on the output only, so it cannot disturb
        // the loop's tuning or decay.
        line[index] = y;
        if (++index == line.size())
            index = 0;
        // A gentle DC blocker: the loop can hold a little offset.
        double blocked = y - dcIn + 0.995 * dcOut;
        dcIn = y;
        dcOut = blocked;
        out[size_t(n)] = float(blocked);
    }
    rampEnd(out, std::min(0.03, note.length > 0 ? note.length * 0.3 : 0.03));
    return out;
}

// Plays all the notes with one running phase, pitch and level, so slurs join without a break.
// Notes must be in order of start time, since `current` only moves forward and the last note sets
// the end.
std::vector<float> windPhrase(const std::vector<WindNote>& notes, const WindVoice& voice, Rng& rng)
{
    if (notes.empty())
        return {};
    const double end = notes.back().start + notes.back().length;
    const long frames = framesOf(end + voice.release + 0.03);
    std::vector<float> out(size_t(frames), 0.0f);

    Biquad breathBand = Biquad::bandpass(2400.0, 0.7);
    Biquad breathLow = Biquad::lowpass(6000.0, 0.7);
    Biquad toneBand = Biquad::bandpass(std::min(notes.front().hz * 2.0, 6000.0), 2.0);

    size_t current = 0;
    double logHz = std::log(notes.front().hz);
    double level = 0.0;
    double phase = 0.0;
    double vibratoPhase = rng.uniform();
    double vibratoWander = 0.0;
    double chiff = 0.0;
    const double levelRate = 1.0 - std::exp(-1.0 / (0.018 * kRate));
    for (long n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        while (current + 1 < notes.size() && t >= notes[current + 1].start) {
            ++current;
            if (notes[current].tongued)
                chiff = 1.0;
        }
        const WindNote& note = notes[current];
        if (n == 0)
            chiff = 1.0;

        // Pitch: slurs glide, tongued notes move at once.
        double target = std::log(note.hz);
        double glide = note.tongued ? 0.004 : voice.glide;
        // Gliding in the logarithm of the frequency makes equal intervals take equal time, high or
        // low.
        logHz += (target - logHz) * (1.0 - std::exp(-1.0 / (glide * kRate)));

        // Level: the breath's swell and fall, with a brief dip at each
        // tongued onset.
        double want = note.velocity;
        double sinceStart = t - note.start;
        if (t < voice.attack)
            want *= 0.5 - 0.5 * std::cos(kPi * t / voice.attack);
        if (t > end)
            want = 0.0;
        // The first note is left out because the attack already shapes it. The dip climbs from 35%
        // to full in 30 ms; the next test mirrors it over the 20 ms before a tongued note.
        if (note.tongued && current > 0 && sinceStart < 0.03)
            want *= 0.35 + 0.65 * sinceStart / 0.03;
        if (current + 1 < notes.size() && notes[current + 1].tongued) {
            double untilNext = notes[current + 1].start - t;
            if (untilNext < 0.02)
                want *= 0.35 + 0.65 * untilNext / 0.02;
        }
        // The time constant is 0.35 of the release, so about 6% of the level is left once the
        // release time has passed.
        double rate = t > end ? 1.0 - std::exp(-1.0 / (voice.release * 0.35 * kRate)) : levelRate;
        level += (want - level) * rate;

        // Vibrato grows on held notes and wanders a little in speed.
        double vibrato = 0.0;
        if (sinceStart > voice.vibratoDelay)
            vibrato = voice.vibratoDepth * std::min(1.0, (sinceStart - voice.vibratoDelay) / 0.45);
        vibratoWander += (rng.noise() * 0.5 - vibratoWander) * 0.0005;
        vibratoPhase += voice.vibratoRate * (1.0 + 0.1 * vibratoWander) / kRate;
        double hz = std::exp(logHz) * (1.0 + vibrato * sine(vibratoPhase));
        phase += hz / kRate;
        // Dropping whole turns is inaudible because each partial multiplies the phase by an
        // integer.
        phase -= std::floor(phase);

        double tone = 0.0;
        for (int k = 0; k < 6; ++k) {
            double partialHz = hz * (k + 1);
            if (partialHz > kRate * 0.45)
                break;
            // A soft breath is nearly pure; a strong one brings out the
            // upper partials.
            double strength = voice.partials[k] * std::pow(std::max(level, 0.0), 0.5 * k);
            // At level 0.25 the second partial is scaled by 0.5 and the sixth by about 0.03,
            // before the whole tone is scaled by level again. Clamping level at 0 keeps pow from a
            // negative base.
            tone += strength * sine(phase * (k + 1));
        }
        double noise = rng.noise();
        double breath = breathLow.process(breathBand.process(noise)) * (voice.breath * level + voice.chiff * chiff);
        breath += toneBand.process(noise) * voice.breath * 0.5 * level;
        chiff *= 0.9985;
        out[size_t(n)] = float(tone * level + breath);
    }
    rampEnd(out, 0.01);
    return out;
}

// Rounds the pitch to a whole number of cycles over the buffer: 110.02 Hz over 10 s becomes 1100
// cycles, or 110 Hz. There is no fade at the end, as that would leave a gap at the loop point.
// `frames` must be above 0.
std::vector<float> drone(double hz, long frames, double brightness, Rng& rng)
{
    std::vector<float> out(size_t(frames), 0.0f);
    const long cycles = std::max(1L, std::lround(hz * double(frames) / kRate));
    const double fundamental = double(cycles) * kRate / double(frames);
    struct Partial {
        int harmonic;
        double level;
        long shimmerCycles;
        double shimmerPhase;
        double shimmer;
    };
    std::vector<Partial> partials;
    for (int h = 1; h * fundamental < 4500.0 && h <= 24; ++h) {
        // A reed: odd partials a little stronger, the top rolled off.
        double level = std::pow(double(h), -(1.7 - 0.7 * brightness)) * (h % 2 == 1 ? 1.0 : 0.6);
        level /= 1.0 + std::pow(h * fundamental / (900.0 + 1500.0 * brightness), 2.0);
        // Swells of 4 to 11 s are also rounded to whole cycles: 30 s at 7 s each gives 4.
        long shimmer = std::max(1L, std::lround(double(frames) / kRate / rng.range(4.0, 11.0)));
        partials.push_back({h, level, shimmer, rng.uniform(), 1.0});
    }
    const long breathCycles = std::max(1L, std::lround(double(frames) / kRate / 13.0));
    // Integer phase arithmetic keeps every partial, and every slow swell,
    // exactly periodic over the loop.
    auto turn = [frames](long long count, long n) { return double(count * n % frames) / double(frames); };
    const long block = 32;
    double breath = 1.0;
    for (long n = 0; n < frames; ++n) {
        // The slow swells are refreshed every 32 samples to save work. Frame 0 always refreshes,
        // so the placeholder shimmer of 1.0 is never heard.
        if (n % block == 0) {
            for (Partial& p : partials)
                p.shimmer = p.level * (1.0 + 0.3 * sine(turn(p.shimmerCycles, n) + p.shimmerPhase));
            breath = 0.85 + 0.15 * sine(turn(breathCycles, n));
        }
        double sum = 0.0;
        for (const Partial& p : partials)
            sum += p.shimmer * sine(turn((long long)p.harmonic * cycles, n));
        out[size_t(n)] = float(sum * breath);
    }
    return out;
}

std::vector<float> padTone(double hz, double seconds, double attack, double release, Rng& rng)
{
    // One cycle of a soft, band-limited saw-like wave.
    const int tableSize = 2048;
    // The extra entry repeats the start of the cycle, so interpolation from the last step can read
    // one past it.
    std::vector<double> table(size_t(tableSize) + 1, 0.0);
    for (int h = 1; h * hz < 4000.0 && h <= 48; ++h) {
        double level = 1.0 / h / (1.0 + std::pow(h * hz / 1100.0, 2.0));
        for (int i = 0; i <= tableSize; ++i)
            table[size_t(i)] += level * std::sin(2.0 * kPi * h * double(i) / tableSize);
    }
    const long frames = framesOf(seconds + release);
    std::vector<float> out(size_t(frames), 0.0f);
    double phaseA = rng.uniform(), phaseB = rng.uniform(), vibrato = rng.uniform();
    // Four cents up for one body and down for the other: at 440 Hz they beat about twice a second.
    const double detune = std::pow(2.0, 4.0 / 1200.0);
    for (long n = 0; n < frames; ++n) {
        double t = double(n) / kRate;
        double env;
        if (t < attack)
            env = 0.5 - 0.5 * std::cos(kPi * t / attack);
        else if (t < seconds)
            env = 1.0;
        else
            env = 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - seconds) / release));
        vibrato += 4.3 / kRate;
        double bend = 1.0 + 0.0025 * sine(vibrato);
        phaseA += hz * bend * detune / kRate;
        phaseB += hz * bend / detune / kRate;
        phaseA -= std::floor(phaseA);
        phaseB -= std::floor(phaseB);
        // Linear interpolation: phase 0.3 lands at 614.4, which is entry 614 plus 0.4 of the step
        // to 615. The phase must be in 0 to 1, hence the wrapping above.
        auto read = [&](double phase) {
            double pos = phase * tableSize;
            int i = int(pos);
            double f = pos - i;
            return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * f;
        };
        out[size_t(n)] = float(env * 0.5 * (read(phaseA) + read(phaseB)));
    }
    return out;
}

std::vector<float> frameDrum(double velocity, bool open, Rng& rng)
{
    static const double kRatios[] = {1.0, 1.59, 2.14, 2.30, 2.65, 2.92};
    static const double kLevels[] = {1.0, 0.45, 0.3, 0.2, 0.15, 0.1};
    static const double kDecays[] = {0.30, 0.16, 0.10, 0.09, 0.07, 0.06};
    const double base = open ? 74.0 : 128.0;
    const double decayScale = open ? 1.0 : 0.4;
    const long frames = framesOf(open ? 0.65 : 0.3);
    std::vector<float> out(size_t(frames), 0.0f);
    double phases[6];
    for (double& p : phases)
        p = rng.uniform() * 0.1;
    Biquad slapFilter = Biquad::lowpass(open ? 1800.0 : 3600.0, 0.7);
    // The pitch starts high and settles with a 25 ms time constant: a full open stroke begins at
    // 74 * 1.45, about 107 Hz. Harder strokes bend further.
    const double bend = 0.25 + 0.2 * velocity;
    for (long n = 0; n < frames; ++n) {
        double t = double(n) / kRate;
        double pitch = 1.0 + bend * std::exp(-t / 0.025);
        double skin = 0.0;
        for (int m = 0; m < 6; ++m) {
            phases[m] += base * kRatios[m] * pitch / kRate;
            skin += kLevels[m] * std::exp(-t / (kDecays[m] * decayScale)) * sine(phases[m]);
        }
        double slap = slapFilter.process(rng.noise()) * std::exp(-t / 0.012) * (open ? 0.5 : 0.8);
        double onset = std::min(1.0, t / 0.0008);
        out[size_t(n)] = float(velocity * onset * (skin * (open ? 1.0 : 0.6) + slap));
    }
    // The lowest mode still has about a tenth of its level when the buffer ends, so the cut needs
    // a fade.
    rampEnd(out, 0.02);
    return out;
}

std::vector<float> struckBar(double hz, const std::vector<BellPartial>& partials, double seconds, double attack,
                             Rng& rng)
{
    const long frames = framesOf(seconds);
    std::vector<float> out(size_t(frames), 0.0f);
    std::vector<double> phases;
    for (size_t i = 0; i < partials.size(); ++i)
        phases.push_back(rng.uniform());
    for (long n = 0; n < frames; ++n) {
        double t = double(n) / kRate;
        double sum = 0.0;
        for (size_t i = 0; i < partials.size(); ++i) {
            double f = hz * partials[i].ratio;
            // Skips partials near or above half the sample rate, which would alias. Ratios need
            // not be sorted, so later ones are still tried.
            if (f > kRate * 0.46)
                continue;
            phases[i] += f / kRate;
            // Decay here is the time to fall to about 37%, unlike Pluck's 60 dB.
            sum += partials[i].level * std::exp(-t / partials[i].decay) * sine(phases[i]);
        }
        double onset = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        out[size_t(n)] = float(sum * onset);
    }
    rampEnd(out, std::min(0.05, seconds * 0.2));
    return out;
}

}  // namespace audiogen
