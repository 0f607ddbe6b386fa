/*
 * Maps dice sums to a bar's measures from the likeliest sum outwards, counts the throws that reach
 * each measure, and reorders a two-dice bar's measures so that likely throws share few melody
 * notes.
 */
#include "tools/measures/SumOrder.h"

#include <cstdlib>
#include <utility>

namespace zamrit::measures {

std::size_t SumOrder::AlternativeOfSum(std::int32_t dice, std::int32_t sum) {
    // With one die, sums 1 to 6 map directly to measures 0 to 5.
    if (dice == 1) return static_cast<std::size_t>(sum - 1);
    std::size_t index = 0;
    while (index + 1 < kTwoDiceByLikelihood.size() && kTwoDiceByLikelihood[index] != sum) ++index;
    return index;
}

std::int32_t SumOrder::Throws(std::int32_t dice, std::size_t alternative) {
    if (dice == 1) return 1;
    // Counts the throws of the sum at that index: index 0 is sum 7, so 6 - 0 = 6 throws; index 10
    // is sum 12, so 6 - 5 = 1 throw.
    return 6 - std::abs(kTwoDiceByLikelihood[alternative] - 7);
}

void SumOrder::Spread(std::vector<Measure>& measures, std::int32_t dice) {
    const std::size_t n = measures.size();
    // Only a two-dice bar with exactly 11 measures is reordered; any other input is left
    // unchanged.
    if (dice != 2 || n != kTwoDiceByLikelihood.size()) return;
    std::vector<std::vector<double>> shared(n, std::vector<double>(n));
    std::vector<double> notes(n);
    std::vector<double> weight(n);
    for (std::size_t a = 0; a < n; ++a) {
        notes[a] = static_cast<double>(measures[a].voices[Measure::kMelody].size());
        weight[a] = Throws(dice, a);
        for (std::size_t b = 0; b < n; ++b) {
            shared[a][b] = static_cast<double>(
                SharedNotes(measures[a].voices[Measure::kMelody], measures[b].voices[Measure::kMelody]));
        }
    }
    std::vector<std::size_t> at(n);  // the measure each alternative takes
    for (std::size_t i = 0; i < n; ++i) at[i] = i;
    // Weights each ordered pair of alternatives, a pair of one alternative with itself included,
    // by both alternatives' throw counts, and divides by the throw-weighted note total.
    const auto sharedPart = [&] {
        double common = 0;
        double all = 0;
        for (std::size_t i = 0; i < n; ++i) {
            all += weight[i] * notes[at[i]];
            for (std::size_t j = 0; j < n; ++j) common += weight[i] * weight[j] * shared[at[i]][at[j]];
        }
        return common / all;
    };
    double best = sharedPart();
    // Hill climbing: a swap is kept only when it lowers the score by more than 1e-9, and passes
    // repeat until a whole pass keeps none.
    for (bool better = true; better;) {
        better = false;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                std::swap(at[i], at[j]);
                const double tried = sharedPart();
                if (tried < best - 1e-9) {
                    best = tried;
                    better = true;
                } else {
                    std::swap(at[i], at[j]);
                }
            }
        }
    }
    std::vector<Measure> ordered;
    for (const std::size_t i : at) ordered.push_back(std::move(measures[i]));
    measures = std::move(ordered);
}

std::size_t SharedNotes(const NoteLine& a, const NoteLine& b) {
    std::size_t shared = 0;
    for (const NoteSpan& note : a) {
        // Counts matching pairs, so a note that equals two notes of `b` counts twice.
        for (const NoteSpan& other : b) shared += note.start == other.start && note.key == other.key;
    }
    return shared;
}

}  // namespace zamrit::measures
