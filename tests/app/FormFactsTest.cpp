#include "app/dice/FormFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dice/DiceState.h"
#include "app/dice/MeasureOrder.h"

namespace zamrit {
namespace {

// A throw labels exactly the bars the piece plays (the sections follow one another from bar 1,
// which the table's own check holds), and every bar plays a file of its own section named with
// the sum its label shows.
TEST(FormFactsTest, ThrowAndMeasureOrderCoverTheSectionsBarForBar) {
    for (const FormFacts& facts : FormFacts::All()) {
        SCOPED_TRACE(std::string(facts.name));
        EXPECT_EQ(&FormFacts::Of(facts.form), &facts);
        RuntimeRandom random(5);
        DiceState dice;
        const DiceState::Labels labels = dice.Throw(facts.form, random);
        const std::vector<std::string> names = MeasureOrder(facts.form, dice);
        ASSERT_EQ(static_cast<std::int32_t>(names.size()), facts.PlayedBars());
        for (std::int32_t bar = 1; bar <= DiceState::kBars; ++bar) {
            EXPECT_EQ(labels[bar - 1].has_value(), bar <= facts.PlayedBars()) << "bar " << bar;
        }
        for (const FormFacts::Section& section : facts.sections) {
            for (std::int32_t bar = section.firstBar; bar < section.firstBar + section.PlayedBars(); ++bar) {
                const std::string& name = names[static_cast<std::size_t>(bar - 1)];
                EXPECT_EQ(name.substr(0, 2), section.Prefix()) << "bar " << bar;
                EXPECT_EQ(std::stoi(name.substr(3, 2)), labels[bar - 1].value_or(-1)) << "bar " << bar;
            }
        }
    }
}

}  // namespace
}  // namespace zamrit
