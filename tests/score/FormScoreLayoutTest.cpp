// The score of each form against the piece the game composes of the generated measure files.
#include "app/formscore/FormScoreLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A set's parts give each section its key signature and mode, matched by the letters of their
// files (a section without a part keeps the form's key); the set's title, else its name, goes
// under the score's title, except for the classic set's.
TEST(FormScoreLayoutTest, FollowsTheKeysAndTitleOfASet) {
    auto part = [](std::string files, std::string key, std::int32_t fifths) {
        MusicSet::Part made;
        made.files = std::move(files);
        made.key = std::move(key);
        made.keyFifths = fifths;
        return made;
    };
    struct Case {
        std::string name;
        std::string title;
        PieceForm form;
        std::string subtitle;
        std::vector<std::pair<std::int32_t, bool>> keys;  // of each section: fifths, minor
    };
    const std::vector<Case> cases{
        {"minor", "Minor keys", PieceForm::MinuetTrio, "Minor keys", {{0, true}, {-2, false}}},
        {"minor", "", PieceForm::Dance, "minor", {{3, true}, {1, false}}},  // no DB part: the form's key
        {"classic", "Classic", PieceForm::MinuetTrio, "", {{0, true}, {-2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.title);
        MusicSet set;
        set.name = c.name;
        set.title = c.title;
        set.parts = {part("MN", "A minor", 0), part("TR", "B-flat major", -2), part("DA", "F-sharp minor", 3)};
        const score::ScoreLayout layout = FormScoreLayout(c.form, set);
        const score::ScoreLayout plain = FormScoreLayout(c.form);
        EXPECT_EQ(layout.title, plain.title);
        EXPECT_EQ(layout.subtitle, c.subtitle);
        ASSERT_EQ(layout.sections.size(), c.keys.size());
        for (std::size_t s = 0; s < c.keys.size(); ++s) {
            EXPECT_EQ(layout.sections[s].keyFifths, c.keys[s].first) << s;
            EXPECT_EQ(layout.sections[s].minor, c.keys[s].second) << s;
            EXPECT_EQ(layout.sections[s].firstTick, plain.sections[s].firstTick) << s;
        }
    }
    EXPECT_EQ(FormScoreLayout(PieceForm::Dance).subtitle, "");
}

}  // namespace
}  // namespace zamrit
