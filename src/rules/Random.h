#pragma once
// The game's own random numbers: Knuth's subtractive generator with
// modulus 1 000 000 000. In play, dealing, reshuffling and the music choice
// all draw from the controller's one generator, seeded once at start-up, so
// a given seed always gives the same game. A Random is an ordinary value:
// copying one forks the sequence, which is handy for predicting draws.

#include <array>
#include <cstdint>

class Random {
public:
    static constexpr uint32_t kModulus = 1000000000u;

    // A generator seeded with 0 until told otherwise.
    Random();
    explicit Random(uint32_t seed);

    // Only the seed modulo kModulus counts: 0 and 1 000 000 000 are alike.
    void seed(uint32_t seed);

    // The next value, 0 to kModulus - 1.
    uint32_t draw();

private:
    static constexpr int kTableSize = 55;
    static constexpr int kPartnerLag = 31;

    std::array<uint32_t, kTableSize> table_{};
    int next_ = 0;
    int partner_ = kPartnerLag;
};
