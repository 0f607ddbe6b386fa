/*
 * Turns a composed measure into a counterpoint passage, taking the beat, bar length and keys from
 * its style. It reports whether the rule check finds no fault, either in the measure alone or
 * joined to the measure that follows it.
 */
#include "tools/measures/MeasureCheck.h"

namespace zamrit::measures {

Passage MeasureCheck::PassageOf(const MeasureStyle& style, const Measure& measure) {
    std::vector<std::vector<Counterpoint::Onset>> voices;
    for (const NoteLine& line : measure.voices) {
        std::vector<Counterpoint::Onset> onsets;
        // Each note carries its gate as its sounding length; its written length is dropped.
        for (const NoteSpan& note : line) onsets.push_back({note.start, note.gate, note.key});
        voices.push_back(std::move(onsets));
    }
    // The style's quarter note serves as the passage's beat.
    return Counterpoint::Bar(voices, style.ticksPerQuarter, style.TicksPerBar(), style.Tonics(), style.MinorTonics());
}

bool MeasureCheck::Clean(const MeasureStyle& first, const Measure& a) {
    return Counterpoint::Check(PassageOf(first, a)).empty();
}

bool MeasureCheck::Clean(const MeasureStyle& first, const Measure& a, const MeasureStyle& second, const Measure& b) {
    // Parts joined in a piece share their time base; each bar keeps its own length.
    return Counterpoint::Check(Counterpoint::Join(PassageOf(first, a), PassageOf(second, b))).empty();
}

}  // namespace zamrit::measures
