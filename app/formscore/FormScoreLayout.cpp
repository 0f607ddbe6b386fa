#include "app/formscore/FormScoreLayout.h"

#include "app/dice/FormFacts.h"
#include "score/Notation.h"

namespace zamrit {

score::ScoreLayout FormScoreLayout(PieceForm form) {
    const FormFacts& facts = FormFacts::Of(form);
    score::ScoreLayout layout{std::string(facts.title), facts.beatsPerMinute, {}};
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
        });
    }
    return layout;
}

}  // namespace zamrit
