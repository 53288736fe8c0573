#include "rules/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws from a fresh generator seeded with `seed`; returns the first
// `count` values.
std::vector<uint32_t> firstDraws(uint32_t seed, int count)
{
    Random random(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.draw());
    return values;
}

}  // namespace

// The expected numbers were computed independently from the published
// description of Knuth's subtractive method (modulus 10^9, table of 55,
// spreading step 21, lag 31, 220 warm-up steps), not by running this code.
TEST(Random, KnownSequencesForKnownSeeds)
{
    const struct {
        uint32_t seed;
        std::vector<uint32_t> first;
        uint32_t hundredth;
        uint32_t thousandth;
    } cases[] = {
        {0,
         {620228035, 613610054, 771029073, 437213096, 332307521, 293628346, 774082943, 352481274},
         190559588,
         361587199},
        {1,
         {507415865, 849306556, 378918708, 884521327, 917173428, 149703520, 61524775, 70777167},
         544882374,
         114453457},
        // Only the seed modulo 10^9 counts, so this is seed 0 again.
        {1000000000,
         {620228035, 613610054, 771029073, 437213096, 332307521, 293628346, 774082943, 352481274},
         190559588,
         361587199},
        // The largest seed: 294 967 295 after the modulo.
        {4294967295u,
         {992247885, 249512144, 65516398, 366518241, 857819086, 685062676, 428967383, 920300709},
         933843458,
         980619309},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> values = firstDraws(c.seed, 1000);
        const std::vector<uint32_t> first(values.begin(), values.begin() + c.first.size());
        EXPECT_EQ(first, c.first) << "seed " << c.seed;
        // The 100th and 1000th values come after both indices have wrapped
        // around the table several times.
        EXPECT_EQ(values[99], c.hundredth) << "seed " << c.seed;
        EXPECT_EQ(values[999], c.thousandth) << "seed " << c.seed;
    }
}

TEST(Random, ReseedingRestartsTheSequence)
{
    Random random(1);
    for (int i = 0; i < 77; ++i)  // leave the indices somewhere in the middle
        random.draw();
    random.seed(1234567);
    EXPECT_EQ(random.draw(), 437947645u);
    EXPECT_EQ(random.draw(), 736994688u);
    EXPECT_EQ(random.draw(), 254042118u);
}

TEST(Random, ACopyContinuesTheSameSequence)
{
    Random random(42);
    random.draw();
    Random copy = random;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(copy.draw(), random.draw()) << "draw " << i;
}
