/*
 * Runs the built tool's `throw` command and checks its JSON against the dice core. A RuntimeRandom
 * and DiceState, thrown in this process with the same seed, must give the same dice, labels and
 * file list that the tool prints. It also checks that the Dance leaves its last row unthrown, and
 * the exit statuses for bad usage, help and version.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dice/DiceState.h"
#include "app/dice/MeasureOrder.h"
#include "support/ToolRun.h"

namespace zamrit {
namespace {

using testing::RunTool;

TEST(ThrowCommandTest, MinuetPrintsTheDiceLabelsAndFilesOfTheSeed) {
    const auto run = RunTool("throw --form minuet --seed 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);

    // Seeded like the run above, so the throw made here is the tool's as long as both draw from
    // the generator in the same order.
    RuntimeRandom random(1);
    DiceState dice;
    const auto labels = dice.Throw(PieceForm::MinuetTrio, random);
    EXPECT_EQ(json["form"], "minuet");
    EXPECT_EQ(json["seed"], 1);
    EXPECT_EQ(json["firstDie"].get<std::vector<int>>(), std::vector<int>(dice.firstDie.begin(), dice.firstDie.end()));
    EXPECT_EQ(json["secondDie"].get<std::vector<int>>(),
              std::vector<int>(dice.secondDie.begin(), dice.secondDie.end()));
    EXPECT_EQ(json["labels"][0], DiceState::LabelText(labels[0]));
    // MeasureOrder reads the dice just thrown here, so the tool's file list must match the order
    // this DiceState gives.
    EXPECT_EQ(json["files"].get<std::vector<std::string>>(), MeasureOrder(PieceForm::MinuetTrio, dice));
    EXPECT_EQ(json["files"].size(), 32u);
}

TEST(ThrowCommandTest, DanceLeavesTheLastRowUnthrown) {
    const auto run = RunTool("throw --form dance --seed 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["files"].size(), 24u);
    // Bars 25-32 sit at indexes 24-31; a "-" label and a 0 on the first die mark a bar that was
    // not thrown.
    for (int bar = 25; bar <= 32; ++bar) {
        EXPECT_EQ(json["labels"][bar - 1], "-");
        EXPECT_EQ(json["firstDie"][bar - 1], 0);
    }
}

TEST(ThrowCommandTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    // An empty command line, `throw` without --form, an unknown form and an unknown command all
    // exit with status 2.
    EXPECT_EQ(RunTool("").status, 2);
    EXPECT_EQ(RunTool("throw").status, 2);
    EXPECT_EQ(RunTool("throw --form waltz").status, 2);
    EXPECT_EQ(RunTool("bogus").status, 2);
    const auto help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, ::testing::HasSubstr("throw"));
    const auto version = RunTool("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zamrit-dice " ZAMRIT_VERSION "\n");
}

}  // namespace
}  // namespace zamrit
