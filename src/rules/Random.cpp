#include "rules/Random.h"

namespace {

// a - b in the ring of the modulus; both are already below it.
inline uint32_t subtractMod(uint32_t a, uint32_t b)
{
    return a >= b ? a - b : a + (Random::kModulus - b);
}

}  // namespace

Random::Random()
{
    seed(0);
}

Random::Random(uint32_t seedValue)
{
    seed(seedValue);
}

void Random::seed(uint32_t seedValue)
{
    table_.fill(0);
    uint32_t j = seedValue % kModulus;
    table_[0] = j;
    uint32_t k = 1;
    // Spread the seed over the table in steps of 21, which is prime to 55.
    for (int i = 1; i < kTableSize; ++i) {
        const int idx = (21 * i) % kTableSize;
        table_[idx] = k;
        k = subtractMod(j, k);
        j = table_[idx];
    }
    // Warm up: four passes over the table so that the first values drawn
    // no longer show the seed's simple structure.
    int n = 0;
    int p = kPartnerLag;
    for (int round = 0; round < 4 * kTableSize; ++round) {
        table_[n] = subtractMod(table_[n], table_[p]);
        n = (n + 1) % kTableSize;
        p = (p + 1) % kTableSize;
    }
    next_ = n;
    partner_ = p;
}

uint32_t Random::draw()
{
    const uint32_t r = subtractMod(table_[next_], table_[partner_]);
    table_[next_] = r;
    next_ = (next_ + 1) % kTableSize;
    partner_ = (partner_ + 1) % kTableSize;
    return r;
}
