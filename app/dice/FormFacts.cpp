#include "app/dice/FormFacts.h"

#include "app/dice/DiceState.h"

namespace zamrit {
namespace {

// Constant-initialised, so that other tables built before main() (the measure generator's)
// can read it.
constexpr std::array<FormFacts, FormFacts::kFormCount> kForms{{
    {
        .form = PieceForm::MinuetTrio,
        .name = "minuet",
        .choice = "Minuet / Trio",
        .title = "Minuet and Trio",
        .beatsPerBar = 3,
        .beatsPerMinute = 120,
        .sections = {{
            {.label = "Minuet",
             .fileTemplate = "MN_00_00.dat",
             .firstBar = 1,
             .barCount = 16,
             .firstFileBar = 1,
             .dice = 2,
             .repeated = false,
             .keyFifths = 0},
            // The trio's files are named after the bars as played, 17-32.
            {.label = "Trio",
             .fileTemplate = "TR_00_00.dat",
             .firstBar = 17,
             .barCount = 16,
             .firstFileBar = 17,
             .dice = 1,
             .repeated = false,
             .keyFifths = -1},
        }},
    },
    {
        .form = PieceForm::Dance,
        .name = "dance",
        .choice = "Dance",
        .title = "Dance",
        .beatsPerBar = 2,
        .beatsPerMinute = 132,
        .sections = {{
            // Played as bars 1-16: bars 9-16 take copies of the dice of bars 1-8.
            {.label = "First part",
             .fileTemplate = "DA_00_00.dat",
             .firstBar = 1,
             .barCount = 8,
             .firstFileBar = 1,
             .dice = 2,
             .repeated = true,
             .keyFifths = 1},
            {.label = "Second part",
             .fileTemplate = "DB_00_00.dat",
             .firstBar = 17,
             .barCount = 8,
             .firstFileBar = 1,
             .dice = 2,
             .repeated = false,
             .keyFifths = 1},
        }},
    },
}};

// Each form's sections follow one another from bar 1, without a gap or an overlap, within the
// 32 bars of the dice; each throws one or two dice a bar and names its files with a 12-character
// template (a 2-digit sum, 2 bar digits).
constexpr bool SectionsFitTheDice() {
    for (const FormFacts& form : kForms) {
        std::int32_t nextBar = 1;
        for (const FormFacts::Section& section : form.sections) {
            if (section.firstBar != nextBar || section.barCount < 1) return false;
            if (section.dice != 1 && section.dice != 2) return false;
            if (section.fileTemplate.size() != 12 || section.firstFileBar + section.barCount > 100) return false;
            nextBar += section.PlayedBars();
        }
        if (nextBar - 1 > DiceState::kBars) return false;
    }
    return true;
}
static_assert(SectionsFitTheDice());

}  // namespace

std::int32_t FormFacts::PlayedBars() const {
    std::int32_t bars = 0;
    for (const Section& section : sections) bars += section.PlayedBars();
    return bars;
}

const FormFacts& FormFacts::Of(PieceForm form) {
    for (const FormFacts& facts : kForms) {
        if (facts.form == form) return facts;
    }
    return kForms.front();
}

std::span<const FormFacts, FormFacts::kFormCount> FormFacts::All() { return kForms; }

}  // namespace zamrit
