/*
 * Converts tempo and packed time-signature values into beats per minute, measure ticks and MIDI
 * meta bytes.
 */
#include "melody/core/MusicConversions.h"

#include <limits>

#include "melody/core/ErrorReporting.h"

namespace zamrit {

std::int32_t TempoToBpm(std::int32_t microsecondsPerQuarter) {
    // Integer division truncates: 999 microseconds gives 0 milliseconds, which is reported and
    // then taken as 1.
    std::int32_t millisecondsPerQuarter = microsecondsPerQuarter / 1000;
    if (millisecondsPerQuarter == 0) {
        ReportGeneralError(kTempoTooFast);
        millisecondsPerQuarter = 1;
    }
    return 60000 / millisecondsPerQuarter;
}

std::int32_t MeasureTicks(std::int32_t timeSignature, std::int32_t ticksPerQuarter) {
    if (timeSignature == 0 || ticksPerQuarter == 0) return kDefaultMeasureLength;
    const std::int32_t denominator = timeSignature % 256;
    const std::int32_t numerator = timeSignature / 256;
    if (denominator == 0) return kDefaultMeasureLength;
    // For 3/4, packed as 772, at 96 ticks: 4.0 / 4 × 3 × 96 = 288.
    const double ticks = 4.0 / denominator * numerator * ticksPerQuarter;
    // This range test also sends a negative numerator, and so a negative length, to the default.
    if (!(ticks >= 1.0 && ticks <= std::numeric_limits<std::int32_t>::max())) {
        return kDefaultMeasureLength;
    }
    return static_cast<std::int32_t>(ticks);
}

std::array<std::uint8_t, 4> MakeTimeSignatureData(std::int32_t packed) {
    std::int32_t denominator = packed % 256;
    std::uint8_t power = 0;
    // Halving counts the power: 8 gives 3, and 6 halves to 3 and then 1, giving 2.
    while (denominator > 1) {
        denominator /= 2;
        ++power;
    }
    return {static_cast<std::uint8_t>(packed / 256), power, 18, 8};
}

}  // namespace zamrit
