/*
 * Builds a form's score layout from its FormSpec entry: title and tempo, then one score section
 * per form section, each starting at the tick of its first played bar.
 */
#include "app/FormScoreLayout.h"

#include "app/FormSpec.h"
#include "score/Notation.h"

namespace zamrit {

score::ScoreLayout FormScoreLayout(PieceForm form) {
    const FormSpec& spec = FormSpec::Of(form);
    score::ScoreLayout layout{std::string(spec.title), spec.beatsPerMinute, {}};
    // One bar is beatsPerBar quarters, so a section starting at bar 17 of a 3-beat form begins at
    // 16 × 3 × kTicksPerQuarter.
    const std::int64_t barTicks = std::int64_t{spec.beatsPerBar} * score::kTicksPerQuarter;
    for (const FormSpec::Section& section : spec.sections) {
        layout.sections.push_back({
            .label = std::string(section.label),
            .keyFifths = section.keyFifths,
            .beatsPerBar = spec.beatsPerBar,
            .repeated = section.repeated,
            .firstTick = (section.firstBar - 1) * barTicks,
            .barCount = section.barCount,
            .firstBarNumber = section.firstBar,
        });
    }
    return layout;
}

}  // namespace zamrit
