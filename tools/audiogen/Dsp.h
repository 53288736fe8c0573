#pragma once
// The building blocks every sound of the generator is made from: a seeded
// random source, a stereo track that may wrap around (for music that loops),
// filters, a room reverb, loudness measurement and a peak limiter.
//
// Everything here is plain arithmetic on doubles and floats with no hidden
// state shared between threads, so the same calls give the same samples on
// every run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

inline long framesOf(double seconds) { return std::lround(seconds * kRate); }
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double gain) { return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0; }

// splitmix64: small, fast and fully specified, unlike the standard
// library's distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; }  // [-1, 1)
    int below(int n) { return n <= 1 ? 0 : int(next() % uint64_t(n)); }
    bool chance(double p) { return uniform() < p; }
    // A new, independent stream for a part of the work.
    Rng fork(uint64_t salt) { return Rng(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    uint64_t state_;
};

// A sine with an exact period for any phase in cycles: interpolated from a
// table, so oscillators stay cheap and bit-for-bit repeatable.
double sine(double cycles);

// Stereo samples. A circular track wraps everything added past its end back
// onto its start: music rendered that way loops without a seam, tails of
// notes and of the room included.
class Track {
public:
    Track() = default;
    Track(long frames, bool circular) : left(size_t(frames), 0.0f), right(size_t(frames), 0.0f), circular_(circular) {}

    long frames() const { return long(left.size()); }
    bool circular() const { return circular_; }
    double seconds() const { return double(frames()) / kRate; }

    // Adds a mono signal at a frame, panned (-1 left .. +1 right) with
    // constant power. Outside a linear track the samples are dropped.
    void addMono(const std::vector<float>& mono, long at, double gain, double pan);
    void addStereo(const Track& other, long at, double gain);
    void add(long frame, float l, float r)
    {
        long n = frames();
        if (circular_) {
            frame %= n;
            if (frame < 0)
                frame += n;
        } else if (frame < 0 || frame >= n) {
            return;
        }
        left[size_t(frame)] += l;
        right[size_t(frame)] += r;
    }
    void scale(double gain);

    std::vector<float> left;
    std::vector<float> right;

private:
    bool circular_ = false;
};

// Biquad filter (the well-known cookbook forms), direct form I in doubles.
class Biquad {
public:
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    static Biquad bandpass(double hz, double q);  // 0 dB at the centre
    static Biquad highShelf(double hz, double q, double db);
    static Biquad lowShelf(double hz, double q, double db);
    static Biquad fromCoefficients(double b0, double b1, double b2, double a1, double a2);

    double process(double x)
    {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a filter over a whole track. On a circular track the filter first
// runs once round the loop to settle, so its state at the start is the one
// the end leaves behind.
void filterTrack(Track& track, const Biquad& design);
void filterMono(std::vector<float>& mono, Biquad filter);

// A room: parallel damped combs into series allpasses for each side, with
// the right side's delays a little longer for width. wet receives only the
// reverberation; it has the length and the wrapping of dry.
struct RoomSettings {
    double size = 0.8;     // comb feedback, 0.7 (small) .. 0.9 (hall)
    double damping = 0.4;  // high-frequency loss in the tail, 0 .. 1
    double predelay = 0.015;
};
Track reverb(const Track& dry, const RoomSettings& room);

// Loudness after the K-weighting filters of ITU-R BS.1770, in LUFS:
// over the whole track, or the loudest 400 ms window (100 ms steps; a short
// sound counts as padded with silence to 400 ms).
double integratedLoudness(const Track& track);
double momentaryMaxLoudness(const Track& track);
double peakLevel(const Track& track);  // largest magnitude, linear
double rmsLevel(const Track& track);    // both sides together, linear

// Keeps every sample at or below ceiling with a gain that looks 3 ms ahead
// and recovers over release seconds; wraps round on a circular track.
void limitPeaks(Track& track, double ceiling, double release = 0.08);

// Raised-cosine fades at the ends of a linear track.
void fadeEdges(Track& track, double fadeInSeconds, double fadeOutSeconds);

}  // namespace audiogen
