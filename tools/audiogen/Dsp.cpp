/*
 * Mixes, filters, reverberates, measures and limits stereo audio held as float samples, doing the
 * arithmetic in doubles. The cookbook filter builders all pass through one helper for angle and
 * bandwidth and yield a Biquad with empty history, which the filter runners copy for each channel.
 * Both loudness measures weight a private copy of the track and work from its squared samples,
 * while the limiter, fades and filters rewrite the track they are given. Stages with memory run
 * twice round a circular track and keep only the second run, so the state at the seam is already
 * settled.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace audiogen {

namespace {

constexpr int kSineSize = 4096;

// The extra last entry repeats the start of the cycle, so interpolation from index 4095 can read
// its right-hand neighbour without wrapping. The table is built once, on the first call.
const std::array<double, kSineSize + 1>& sineTable()
{
    static const std::array<double, kSineSize + 1> table = [] {
        std::array<double, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[size_t(i)] = std::sin(2.0 * kPi * double(i) / kSineSize);
        return t;
    }();
    return table;
}

}  // namespace

double sine(double cycles)
{
    const auto& table = sineTable();
    double position = (cycles - std::floor(cycles)) * kSineSize;
    int index = int(position);
    // A tiny negative phase such as -1e-20 rounds to exactly 1.0 after the subtraction, giving
    // index 4096 and a read past the table. Held at 4095 with fraction 1.0, it yields the last
    // entry instead.
    if (index >= kSineSize)
        index = kSineSize - 1;
    double fraction = position - index;
    return table[size_t(index)] + (table[size_t(index) + 1] - table[size_t(index)]) * fraction;
}

void Track::addMono(const std::vector<float>& mono, long at, double gain, double pan)
{
    // Pan -1..1 maps to an angle of 0..pi/2, so the squared gains of the two sides sum to gain
    // squared. At pan 0 each side gets about 0.707 of the gain.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    float gl = float(gain * std::cos(angle));
    float gr = float(gain * std::sin(angle));
    for (size_t i = 0; i < mono.size(); ++i)
        add(at + long(i), mono[i] * gl, mono[i] * gr);
}

void Track::addStereo(const Track& other, long at, double gain)
{
    for (long i = 0; i < other.frames(); ++i)
        add(at + i, float(other.left[size_t(i)] * gain), float(other.right[size_t(i)] * gain));
}

void Track::scale(double gain)
{
    for (float& s : left)
        s = float(s * gain);
    for (float& s : right)
        s = float(s * gain);
}

// Expects coefficients already divided by a0, since process() has no a0 term.
Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a1, double a2)
{
    Biquad f;
    f.b0_ = b0;
    f.b1_ = b1;
    f.b2_ = b2;
    f.a1_ = a1;
    f.a2_ = a2;
    return f;
}

namespace {

struct Angular {
    double cosw, alpha;
};

Angular angular(double hz, double q)
{
    // The cap of 10804.5 Hz keeps w below pi. The sine, and with it alpha for a positive q, then
    // stays above zero, which the filters need to be stable.
    double w = 2.0 * kPi * std::min(hz, kRate * 0.49) / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::lowpass(double hz, double q)
{
    Angular a = angular(hz, q);
    double a0 = 1 + a.alpha;
    return fromCoefficients((1 - a.cosw) / 2 / a0, (1 - a.cosw) / a0, (1 - a.cosw) / 2 / a0, -2 * a.cosw / a0,
                            (1 - a.alpha) / a0);
}

Biquad Biquad::highpass(double hz, double q)
{
    Angular a = angular(hz, q);
    double a0 = 1 + a.alpha;
    return fromCoefficients((1 + a.cosw) / 2 / a0, -(1 + a.cosw) / a0, (1 + a.cosw) / 2 / a0, -2 * a.cosw / a0,
                            (1 - a.alpha) / a0);
}

Biquad Biquad::bandpass(double hz, double q)
{
    Angular a = angular(hz, q);
    double a0 = 1 + a.alpha;
    return fromCoefficients(a.alpha / a0, 0.0, -a.alpha / a0, -2 * a.cosw / a0, (1 - a.alpha) / a0);
}

Biquad Biquad::highShelf(double hz, double q, double db)
{
    Angular a = angular(hz, q);
    // A is the square root of the shelf's gain, because the plateau comes out at A squared: for +6
    // dB, A is about 1.41 and the highs are raised about 2 times, while the gain at 0 Hz stays 1.
    double A = std::pow(10.0, db / 40.0);
    double s = 2 * std::sqrt(A) * a.alpha;
    double a0 = (A + 1) - (A - 1) * a.cosw + s;
    return fromCoefficients(A * ((A + 1) + (A - 1) * a.cosw + s) / a0, -2 * A * ((A - 1) + (A + 1) * a.cosw) / a0,
                            A * ((A + 1) + (A - 1) * a.cosw - s) / a0, 2 * ((A - 1) - (A + 1) * a.cosw) / a0,
                            ((A + 1) - (A - 1) * a.cosw - s) / a0);
}

Biquad Biquad::lowShelf(double hz, double q, double db)
{
    Angular a = angular(hz, q);
    // The square root of the plateau gain again; here 0 Hz gets A squared and the top of the
    // spectrum is left at 1.
    double A = std::pow(10.0, db / 40.0);
    double s = 2 * std::sqrt(A) * a.alpha;
    double a0 = (A + 1) + (A - 1) * a.cosw + s;
    return fromCoefficients(A * ((A + 1) - (A - 1) * a.cosw + s) / a0, 2 * A * ((A - 1) - (A + 1) * a.cosw) / a0,
                            A * ((A + 1) - (A - 1) * a.cosw - s) / a0, -2 * ((A - 1) + (A + 1) * a.cosw) / a0,
                            ((A + 1) + (A - 1) * a.cosw - s) / a0);
}

namespace {

// The filter comes by value, so each channel starts from its own copy of the state. The settling
// run discards its output and leaves the samples as they were.
void filterChannel(std::vector<float>& samples, Biquad filter, bool circular)
{
    if (circular) {
        for (float s : samples)
            filter.process(s);
    }
    for (float& s : samples)
        s = float(filter.process(s));
}

}  // namespace

void filterTrack(Track& track, const Biquad& design)
{
    filterChannel(track.left, design, track.circular());
    filterChannel(track.right, design, track.circular());
}

void filterMono(std::vector<float>& mono, Biquad filter)
{
    filterChannel(mono, filter, false);
}

namespace {

// One side of the room.
class RoomSide {
public:
    RoomSide(int spread, const RoomSettings& room) : feedback_(room.size), damping_(room.damping)
    {
        // Delays in frames, 558 being about 25 ms. The lengths all differ so that the echoes of
        // the lines do not pile up on the same frames.
        static const int kCombs[] = {558, 594, 638, 678, 711, 745, 778, 808};
        static const int kAllpasses[] = {278, 220, 170, 112};
        for (int length : kCombs)
            combs_.push_back(Line(length + spread));
        for (int length : kAllpasses)
            allpasses_.push_back(Line(length + spread));
    }

    double process(double input)
    {
        double sum = 0.0;
        for (Line& comb : combs_) {
            double out = comb.buffer[comb.index];
            // A one-pole lowpass inside the feedback loop makes the highs die sooner than the
            // lows. It passes a steady signal at full level, so feedback_ must stay below 1 or the
            // tail would never decay.
            comb.store = out * (1.0 - damping_) + comb.store * damping_;
            comb.buffer[comb.index] = input + comb.store * feedback_;
            comb.advance();
            sum += out;
        }
        for (Line& pass : allpasses_) {
            double delayed = pass.buffer[pass.index];
            double out = delayed - sum;
            // A single 1 sent in comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one line
            // length apart, thickening the combs' echoes without changing the level of a steady
            // input.
            pass.buffer[pass.index] = sum + delayed * 0.5;
            pass.advance();
            sum = out;
        }
        return sum;
    }

private:
    // A ring buffer whose index marks both the oldest value and the slot to overwrite, so the
    // delay equals the buffer length and a read must come before the write. Only the combs use
    // store.
    struct Line {
        explicit Line(int length) : buffer(size_t(length), 0.0) {}
        void advance()
        {
            if (++index == buffer.size())
                index = 0;
        }
        std::vector<double> buffer;
        size_t index = 0;
        double store = 0.0;
    };
    double feedback_;
    double damping_;
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
};

}  // namespace

Track reverb(const Track& dry, const RoomSettings& room)
{
    Track wet(dry.frames(), dry.circular());
    RoomSide leftSide(0, room);
    RoomSide rightSide(11, room);
    const long n = dry.frames();
    const long predelay = std::max(1L, framesOf(room.predelay));
    // On a loop the room first listens to the whole piece once, so the tail
    // of the end is already sounding at the start.
    const int passes = dry.circular() ? 2 : 1;
    // Makes up for the build-up in the combs: at size 0.8 each raises a steady input 5 times, 40
    // times for all eight, which this brings down to 1.2.
    const double inputGain = 0.03;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            long from = i - predelay;
            double in = 0.0;
            if (from >= 0 || dry.circular()) {
                // The remainder of a negative number is negative in C++, hence the added n: with n
                // 1000, frame -331 becomes 669. On a linear track frames before the start count as
                // silence.
                size_t k = size_t((from % n + n) % n);
                in = (double(dry.left[k]) + double(dry.right[k])) * inputGain;
            }
            double l = leftSide.process(in);
            double r = rightSide.process(in);
            if (pass == passes - 1) {
                // A little of each side crossed over keeps the image wide but
                // not split.
                wet.left[size_t(i)] = float(l * 0.85 + r * 0.15);
                wet.right[size_t(i)] = float(r * 0.85 + l * 0.15);
            }
        }
    }
    return wet;
}

namespace {

// The two K-weighting stages, designed for our sample rate.
Track kWeighted(const Track& track)
{
    Track weighted = track;
    double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on f0 at this sample rate.
    double k = std::tan(kPi * f0 / kRate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf = Biquad::fromCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                            (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                            (1.0 - k / q + k * k) / a0);
    // The second stage, a highpass, reuses the variables, so the shelf must be built before this
    // point. Its numerator 1, -2, 1 sums to zero and removes any constant offset.
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(kPi * f0 / kRate);
    a0 = 1.0 + k / q + k * k;
    Biquad highpass =
        Biquad::fromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    filterTrack(weighted, shelf);
    filterTrack(weighted, highpass);
    return weighted;
}

double lufs(double meanSquareSum)
{
    // Takes the mean squares of left and right added together: 0.01 gives -20.691. The floor keeps
    // silence away from the logarithm of zero.
    return meanSquareSum > 1e-20 ? -0.691 + 10.0 * std::log10(meanSquareSum) : -200.0;
}

}  // namespace

double integratedLoudness(const Track& track)
{
    if (track.frames() == 0)
        return -200.0;
    Track w = kWeighted(track);
    double sum = 0.0;
    for (long i = 0; i < w.frames(); ++i)
        sum += double(w.left[size_t(i)]) * w.left[size_t(i)] + double(w.right[size_t(i)]) * w.right[size_t(i)];
    // A plain mean over all frames with no gating, so silent stretches lower the result.
    return lufs(sum / double(w.frames()));
}

double momentaryMaxLoudness(const Track& track)
{
    const long window = framesOf(0.4);
    const long step = framesOf(0.1);
    const long n = track.frames();
    if (n == 0)
        return -200.0;
    Track w = kWeighted(track);
    std::vector<double> energy(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i)
        energy[size_t(i)] = double(w.left[size_t(i)]) * w.left[size_t(i)] + double(w.right[size_t(i)]) * w.right[size_t(i)];
    double best = 0.0;
    // A linear track takes only windows that fit, or a single one if it is shorter than 400 ms;
    // one second gives 7 starts, 0 to 13230. A loop may start a window anywhere, as it can run
    // across the seam.
    long starts = track.circular() ? n : std::max(1L, n - window + 1);
    for (long start = 0; start < starts; start += step) {
        double sum = 0.0;
        for (long i = start; i < start + window; ++i) {
            if (i < n)
                sum += energy[size_t(i)];
            else if (track.circular())
                sum += energy[size_t(i % n)];
        }
        // The divisor stays the full window even when frames are absent, so a steady 100 ms sound
        // reads about 6 dB below the same sound held for 400 ms.
        best = std::max(best, sum / double(window));
    }
    return lufs(best);
}

double peakLevel(const Track& track)
{
    double peak = 0.0;
    for (float s : track.left)
        peak = std::max(peak, double(std::fabs(s)));
    for (float s : track.right)
        peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

double rmsLevel(const Track& track)
{
    if (track.frames() == 0)
        return 0.0;
    double sum = 0.0;
    for (float s : track.left)
        sum += double(s) * s;
    for (float s : track.right)
        sum += double(s) * s;
    return std::sqrt(sum / (2.0 * double(track.frames())));
}

void limitPeaks(Track& track, double ceiling, double release)
{
    const long n = track.frames();
    if (n == 0 || peakLevel(track) <= ceiling)
        return;
    const bool wrap = track.circular();
    // 66 frames at this rate, used both as the reach of the minimum and as the length of the ramp;
    // the ceiling holds only because the two match.
    const long ahead = framesOf(0.003);
    // Indices run from -ahead to n + ahead; outside the track they either
    // wrap round or repeat the edge.
    auto source = [&](long i) -> size_t {
        if (wrap)
            return size_t((i % n + n) % n);
        return size_t(std::clamp(i, 0L, n - 1));
    };
    auto needAt = [&](long i) {
        size_t k = source(i);
        // The louder side sets one gain for both, so limiting does not shift the stereo image.
        // With ceiling 0.9 and level 1.2 the gain is 0.75.
        double level = std::max(std::fabs(track.left[k]), std::fabs(track.right[k]));
        return level > ceiling ? ceiling / level : 1.0;
    };
    // The lowest gain needed within the next few milliseconds (a sliding
    // minimum)...
    const long span = n + ahead;
    // The offset lets frames from -ahead be stored. Entries are filled up to frame n, the last one
    // read when the running sum steps past the final frame.
    std::vector<double> lowest(static_cast<size_t>(span + ahead + 1), 1.0);  // index i + ahead
    std::vector<std::pair<long, double>> window;  // increasing gains, as a deque
    size_t head = 0;
    for (long j = -ahead; j <= span; ++j) {
        double g = needAt(j);
        // An earlier entry with an equal or higher gain can never be the minimum again, since it
        // leaves the window before the new one. Gains therefore rise from head to back, and the
        // minimum sits at head.
        while (window.size() > head && window.back().second >= g)
            window.pop_back();
        if (head > window.size())
            head = window.size();
        window.push_back({j, g});
        long i = j - ahead;  // the window [i, i + ahead] is complete
        if (i >= -ahead) {
            // Drops entries that have slid out of the window by moving head rather than erasing.
            // It stops at the latest at the entry just pushed, whose frame j is never before i.
            while (window[head].first < i)
                ++head;
            lowest[size_t(i + ahead)] = window[head].second;
        }
    }
    // ...reached by a straight ramp rather than a step (a running mean)...
    std::vector<double> ramped(static_cast<size_t>(n));
    double sum = 0.0;
    for (long j = -ahead; j <= 0; ++j)
        sum += lowest[size_t(j + ahead)];
    for (long i = 0; i < n; ++i) {
        // Averages lowest over frames i - ahead to i. Each of those windows reaches as far as
        // frame i, so none of the values exceeds the gain frame i needs, and neither does their
        // mean.
        ramped[size_t(i)] = sum / double(ahead + 1);
        sum += lowest[size_t(i + 1 + ahead)] - lowest[size_t(i - ahead + ahead)];
    }
    // ...and left again slowly.
    const double recover = 1.0 - std::exp(-1.0 / (release * kRate));
    double gain = 1.0;
    // On a loop the first pass changes no samples; it only carries the gain left at the end round
    // to the start.
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            double target = ramped[size_t(i)];
            // Drops to a lower target at once, since the ramp has already smoothed the way down,
            // and otherwise creeps up from below. The gain thus never passes the target and the
            // ceiling is kept.
            gain = target < gain ? target : gain + (target - gain) * recover;
            if (pass == passes - 1) {
                track.left[size_t(i)] = float(track.left[size_t(i)] * gain);
                track.right[size_t(i)] = float(track.right[size_t(i)] * gain);
            }
        }
    }
}

void fadeEdges(Track& track, double fadeInSeconds, double fadeOutSeconds)
{
    const long n = track.frames();
    // A fade longer than the track is cut to its length, and one of zero frames skips the loop and
    // its division by zero.
    long in = std::min(n, framesOf(fadeInSeconds));
    for (long i = 0; i < in; ++i) {
        double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
        track.left[size_t(i)] = float(track.left[size_t(i)] * g);
        track.right[size_t(i)] = float(track.right[size_t(i)] * g);
    }
    long out = std::min(n, framesOf(fadeOutSeconds));
    for (long i = 0; i < out; ++i) {
        double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(out));
        // Counts back from the end, so the last frame gets gain 0. Where the two fades overlap,
        // their gains multiply.
        size_t k = size_t(n - 1 - i);
        track.left[k] = float(track.left[k] * g);
        track.right[k] = float(track.right[k] * g);
    }
}

}  // namespace audiogen
