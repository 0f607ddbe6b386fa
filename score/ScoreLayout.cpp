/*
 * Plans the sections a melody's score is written in: its tempo, one key signature for the piece,
 * and each section's metre, first tick, bar count and first bar number. ForMelody gives one
 * section, from the time signature or, lacking one, from the whole length. ForMeasures keeps that
 * key, starts a new section wherever the beats per bar change, and returns the ForMelody plan
 * whenever a bar length is implausible. WrittenBar maps the second pass of a repeat back to its
 * written bars.
 */
#include "score/ScoreLayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

#include "melody/MobileData.h"
#include "melody/core/MobileCommand.h"
#include "score/Notation.h"
#include "score/PitchSpeller.h"

namespace zamrit::score {
namespace {

// Bar numbers are written as 32-bit numbers; a piece that long is refused long before.
constexpr std::int64_t kMostBarNumber = std::numeric_limits<std::int32_t>::max();

// The key signature, from 6 flats to 6 sharps, under which the fewest of the melody's notes
// need an accidental; the key nearer to C on a tie.
std::int32_t FewestAccidentalsKey(const MobileData& melody) {
    std::array<std::int32_t, 12> pitchClassCount{};
    for (std::int32_t list = 0; list < melody.channelCount; ++list) {
        for (const auto& event : melody.Channel(list).Events()) {
            // The double modulo keeps a negative key in 0-11.
            if (event.IsNote()) ++pitchClassCount[static_cast<std::size_t>(((event.key % 12) + 12) % 12)];
        }
    }
    std::int32_t best = 0;
    std::int32_t fewest = std::numeric_limits<std::int32_t>::max();
    // Ordered by distance from C; the strict < below keeps the first of equal counts, so a tie
    // goes to the key nearer C.
    for (const std::int32_t fifths : {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6}) {
        std::int32_t accidentals = 0;
        for (std::int32_t pitchClass = 0; pitchClass < 12; ++pitchClass) {
            // Each pitch class is spelled in middle C's octave; all its notes count when the
            // signature does not give that alteration.
            const Pitch pitch = PitchSpeller::Spell(60 + pitchClass, fifths);
            if (pitch.alter != PitchSpeller::KeyAlter(pitch.step, fifths)) {
                accidentals += pitchClassCount[static_cast<std::size_t>(pitchClass)];
            }
        }
        if (accidentals < fewest) {
            fewest = accidentals;
            best = fifths;
        }
    }
    return best;
}

bool HasTimeSignature(const MobileData& melody) { return melody.timeSignature % 256 != 0; }

// The ticks from the start of the melody to the end of its longest list (its last note's end
// where that is later than its last event), as the melody is measured.
std::int64_t MelodyLength(const MobileData& melody) {
    std::int64_t length = 0;
    for (std::int32_t list = 0; list < melody.channelCount; ++list) {
        length = std::max<std::int64_t>(length, melody.Channel(list).LengthInUnits(1));
    }
    return length;
}

// The quarter notes of one bar `ticks` long (in the melody's time base), when that is a whole
// number from kFewestBeats to kMostBeats.
std::optional<std::int32_t> PlausibleBeats(const MobileData& melody, std::int64_t ticks) {
    if (melody.timeBase <= 0 || ticks <= 0) return std::nullopt;
    const std::int64_t quarter = melody.timeBase;
    // Example: a time base of 48 and 144 ticks give 3 beats; 150 ticks, not a whole number of
    // quarters, give none.
    if (ticks % quarter != 0) return std::nullopt;
    const std::int64_t beats = ticks / quarter;
    if (beats < ScoreLayout::kFewestBeats || beats > ScoreLayout::kMostBeats) return std::nullopt;
    return static_cast<std::int32_t>(beats);
}

}  // namespace

std::int32_t ScoreLayout::WrittenBar(std::int32_t playedBar) const {
    for (const SectionPlan& section : sections) {
        const std::int32_t repeatStart = section.firstBarNumber + section.barCount;
        // Example: a repeated section of 4 bars numbered from 5 plays bars 9-12 as its second
        // pass, written as 5-8.
        if (section.repeated && playedBar >= repeatStart && playedBar < repeatStart + section.barCount) {
            return playedBar - section.barCount;
        }
    }
    return playedBar;
}

ScoreLayout ScoreLayout::ForMelody(const MobileData& melody) {
    // Rounds microseconds per quarter to the nearest beat: 500000 gives 120; a tempo of zero or
    // less gives 120.
    const std::int32_t beatsPerMinute = melody.tempo > 0 ? (60'000'000 + melody.tempo / 2) / melody.tempo : 120;
    const std::int32_t key = FewestAccidentalsKey(melody);
    if (!HasTimeSignature(melody)) {
        // Without a time signature, a melody whose whole length is a plausible bar is written as
        // one bar.
        if (const auto beats = PlausibleBeats(melody, MelodyLength(melody))) {
            return {melody.title, beatsPerMinute, {{"", key, *beats, false, 0, 1, 1}}};
        }
    }
    const std::int64_t barTicks =
        static_cast<std::int64_t>(melody.MeasureLength()) * kTicksPerQuarter / std::max(1, melody.timeBase);
    // Rounded to the nearest quarter and kept from 1 up to where a bar's ticks still fit 32 bits:
    // 240 ticks give 3 beats.
    const std::int64_t beats = std::clamp<std::int64_t>((barTicks + kTicksPerQuarter / 2) / kTicksPerQuarter, 1,
                                                        std::numeric_limits<std::int32_t>::max() / kTicksPerQuarter);
    SectionPlan section{
        "", key, static_cast<std::int32_t>(beats), false, 0, std::max<std::int64_t>(1, melody.MeasureCount()), 1};
    return {melody.title, beatsPerMinute, {section}};
}

ScoreLayout ScoreLayout::ForMeasures(const MobileData& melody, std::span<const std::int64_t> barEnds) {
    ScoreLayout layout = ForMelody(melody);
    const std::int32_t key = layout.sections.front().keyFifths;
    std::vector<SectionPlan> sections;
    std::int64_t start = 0;
    std::int64_t nextBarNumber = 1;
    for (const std::int64_t end : barEnds) {
        const std::int64_t length = end - start;
        // A repeated end adds no bar; a decreasing one gives a negative length, which
        // PlausibleBeats refuses.
        if (length == 0) continue;
        const auto beats = PlausibleBeats(melody, length);
        if (!beats) return layout;
        if (sections.empty() || sections.back().beatsPerBar != *beats) {
            sections.push_back({"", key, *beats, false, start * kTicksPerQuarter / melody.timeBase, 0,
                                static_cast<std::int32_t>(std::min<std::int64_t>(nextBarNumber, kMostBarNumber))});
        }
        ++sections.back().barCount;
        ++nextBarNumber;
        start = end;
    }
    // With no bar end of positive length, the ForMelody plan stays.
    if (!sections.empty()) layout.sections = std::move(sections);
    return layout;
}

std::int64_t ScoreLayout::BarCount() const {
    std::int64_t bars = 0;
    // Summed in 64 bits; ScoreBuilder::Refusal checks these counts against its limits.
    for (const SectionPlan& section : sections) bars += section.barCount;
    return bars;
}

std::int64_t ScoreLayout::QuarterCount() const {
    std::int64_t quarters = 0;
    for (const SectionPlan& section : sections) quarters += section.barCount * section.beatsPerBar;
    return quarters;
}

}  // namespace zamrit::score
