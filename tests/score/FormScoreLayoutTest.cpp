// The score of each form against the piece the game composes of the generated measure files.
#include "app/formscore/FormScoreLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "app/composition/ThrownPiece.h"
#include "app/dice/FormFacts.h"
#include "score/Notation.h"

namespace zamrit {
namespace {

// Every section starts where its first measure starts in the composed melody, with bars as long
// as its files, and the sections, played with their repeats, end where the piece ends.
TEST(FormScoreLayoutTest, EachSectionLiesWhereItsMeasuresArePlayed) {
    for (const FormFacts& facts : FormFacts::All()) {
        SCOPED_TRACE(std::string(facts.name));
        RuntimeRandom random(3);
        DiceState dice;
        dice.Throw(facts.form, random);
        const ThrownPiece piece = ThrownPiece::FromThrow(facts.form, dice, ZAMRIT_MEASURE_DIR);
        const BarEnds ends = piece.BarEndsInSequenceTicks();
        const score::ScoreLayout layout = FormScoreLayout(facts.form);
        EXPECT_EQ(layout.title, facts.title);

        std::size_t played = 0;
        for (const score::SectionPlan& section : layout.sections) {
            SCOPED_TRACE(section.label);
            ASSERT_LT(played, ends.size());
            const std::int64_t start = played == 0 ? 0 : ends[played - 1];
            EXPECT_EQ(section.firstTick, start);
            EXPECT_EQ(section.firstBarNumber, static_cast<std::int32_t>(played + 1));
            EXPECT_EQ(ends[played] - start, std::int64_t{section.beatsPerBar} * score::kTicksPerQuarter);
            played += static_cast<std::size_t>(section.repeated ? 2 * section.barCount : section.barCount);
        }
        EXPECT_EQ(played, ends.size());
    }
}

}  // namespace
}  // namespace zamrit
