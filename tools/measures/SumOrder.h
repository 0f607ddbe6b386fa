#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/measures/Measure.h"

namespace zamrit::measures {

// Which measure of a bar each dice sum throws. The measures go to the sums from the likeliest
// outwards (7, 6, 8, 5, ... with two dice; 1-6 in order with one), so that the first, most
// plainly composed measures are heard most often; a bar whose measures are spread may be
// reordered so that two throws share as small a part of their melody notes as may be.
class SumOrder {
public:
    static constexpr std::array<std::int32_t, 11> kTwoDiceByLikelihood{7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12};

    // The measure (from 0) that `sum` throws with `dice` dice.
    static std::size_t AlternativeOfSum(std::int32_t dice, std::int32_t sum);
    // How many of the 36 throws of two dice (6 of one die) give measure `alternative`.
    static std::int32_t Throws(std::int32_t dice, std::size_t alternative);
    // Exchanges two measures at a time, while one lowers the part of the melody notes two
    // throws share: only a bar of two dice has likelier measures to give the most different.
    static void Spread(std::vector<Measure>& measures, std::int32_t dice);
};

// The melody notes (onset and key) that two lines both sound.
std::size_t SharedNotes(const NoteLine& a, const NoteLine& b);

}  // namespace zamrit::measures
