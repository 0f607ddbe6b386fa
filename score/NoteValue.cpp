/*
 * Finds a tick length's written value by halving a whole note's 384 ticks down to the 64th.
 */
#include "score/NoteValue.h"

#include "score/Notation.h"

namespace zamrit::score {
namespace {

constexpr std::int32_t kWholeTicks = 4 * kTicksPerQuarter;
constexpr std::int32_t kShortestLog = 6;  // the 64th: 6 ticks, 9 dotted

}  // namespace

std::optional<NoteValue> NoteValue::Of(std::int32_t ticks) {
    for (std::int32_t log = 0; log <= kShortestLog; ++log) {
        const std::int32_t plain = kWholeTicks >> log;
        if (ticks == plain) return NoteValue{log, 0};
        // 144 ticks: 96 at log 2 times 3/2, a dotted quarter.
        if (ticks == plain * 3 / 2) return NoteValue{log, 1};
    }
    return std::nullopt;
}

}  // namespace zamrit::score
