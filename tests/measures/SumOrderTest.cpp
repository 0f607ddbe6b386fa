// Which measure of a bar each dice sum throws, and the reordering that spreads the likeliest
// sums over the most different measures.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tools/measures/SumOrder.h"

namespace zamrit::measures {
namespace {

TEST(SumOrderTest, SumsGoToMeasuresFromTheLikeliestOutwards) {
    struct Case {
        std::int32_t dice;
        std::int32_t sum;
        std::size_t alternative;
        std::int32_t throws;
    };
    for (const Case& c : {Case{2, 7, 0, 6}, Case{2, 6, 1, 5}, Case{2, 8, 2, 5}, Case{2, 2, 9, 1}, Case{2, 12, 10, 1},
                          Case{1, 1, 0, 1}, Case{1, 6, 5, 1}}) {
        EXPECT_EQ(SumOrder::AlternativeOfSum(c.dice, c.sum), c.alternative) << c.dice << " dice, sum " << c.sum;
        EXPECT_EQ(SumOrder::Throws(c.dice, c.alternative), c.throws) << c.dice << " dice, sum " << c.sum;
    }
}

// A measure whose melody is one note at `start` of `key`, and a shared note at 0 when `common`.
Measure Melody(std::int32_t key, bool common) {
    Measure measure;
    if (common) measure.voices[Measure::kMelody].push_back({0, 24, 24, 60, 40});
    measure.voices[Measure::kMelody].push_back({48, 24, 24, key, 40});
    return measure;
}

TEST(SumOrderTest, TheLikeliestSumsTakeTheMeasuresThatShareLeast) {
    // Five measures share their first note; six share nothing. The seven and its neighbours
    // (the first alternatives) should go to measures that share nothing.
    std::vector<Measure> measures;
    for (std::int32_t i = 0; i < 11; ++i) measures.push_back(Melody(61 + i, i < 5));
    const std::vector<Measure> before = measures;
    SumOrder::Spread(measures, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(measures[i].voices[Measure::kMelody].size(), 1u) << "alternative " << i;
    }
    for (const Measure& measure : before)
        EXPECT_NE(std::find(measures.begin(), measures.end(), measure), measures.end());

    std::vector<Measure> oneDie(measures.begin(), measures.begin() + 6);
    const std::vector<Measure> unchanged = oneDie;
    SumOrder::Spread(oneDie, 1);
    EXPECT_EQ(oneDie, unchanged);
}

}  // namespace
}  // namespace zamrit::measures
