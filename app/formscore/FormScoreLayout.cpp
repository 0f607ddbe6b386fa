/*
 * Builds a score layout from the form's FormFacts entry, one score section per form section. The
 * second overload starts from that layout and lays a music set's subtitle, keys and minor flags
 * over it.
 */
#include "app/formscore/FormScoreLayout.h"

#include "app/dice/FormFacts.h"
#include "score/Notation.h"

namespace zamrit {

score::ScoreLayout FormScoreLayout(PieceForm form) {
    const FormFacts& facts = FormFacts::Of(form);
    score::ScoreLayout layout{std::string(facts.title), facts.beatsPerMinute, {}};
    // firstTick counts the whole bars before the section: the trio starts at bar 17 of a 3-beat
    // form, so it begins at 16 × 3 × kTicksPerQuarter.
    const std::int64_t barTicks = std::int64_t{facts.beatsPerBar} * score::kTicksPerQuarter;
    for (const FormFacts::Section& section : facts.sections) {
        layout.sections.push_back({
            .label = std::string(section.label),
            .keyFifths = section.keyFifths,
            .beatsPerBar = facts.beatsPerBar,
            .repeated = section.repeated,
            .firstTick = (section.firstBar - 1) * barTicks,
            .barCount = section.barCount,
            .firstBarNumber = section.firstBar,
            .minor = false,
        });
    }
    return layout;
}

score::ScoreLayout FormScoreLayout(PieceForm form, const MusicSet& set) {
    score::ScoreLayout layout = FormScoreLayout(form);
    if (!set.IsClassic()) layout.subtitle = set.Title();
    const FormFacts& facts = FormFacts::Of(form);
    // Layout sections are matched to the form's sections by index, and each set part is looked up
    // by its file prefix. Where no part matches, the plain layout's values stay.
    for (std::size_t s = 0; s < layout.sections.size() && s < facts.sections.size(); ++s) {
        if (const MusicSet::Part* part = set.PartOf(facts.sections[s].Prefix())) {
            layout.sections[s].keyFifths = part->keyFifths;
            layout.sections[s].minor = part->Minor();
        }
    }
    return layout;
}

}  // namespace zamrit
