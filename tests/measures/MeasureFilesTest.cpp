/*
 * Checks the generated measure files as loaded from their folder, then the pieces composed from
 * them. The first test walks each file's event track and adds up the deltas into absolute ticks.
 * It checks that a channel's notes don't overlap, that notes stay inside the bar, that the last
 * event lies on the bar line, and that channels 0 to 2 set voice and volume at tick 0. The second
 * test throws the dice for each form and seed, composes a piece and checks its measure count and
 * length. Both expect no recorded report lines.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/composition/Composition.h"
#include "app/dice/DiceState.h"
#include "app/dice/MeasureOrder.h"
#include "app/dice/RuntimeRandom.h"
#include "melody/MobileData.h"
#include "melody/core/MobileCommand.h"
#include "mfi/MFiData.h"
#include "mfi/MFiTrack.h"
#include "support/RecordedReports.h"
#include "support/ScopedWorkingFolder.h"

namespace zamrit {
namespace {

// The generated measure files, read from their folder as the game reads them.
class MeasureFilesTest : public ::testing::Test {
protected:
    // Lives as long as each test, so relative file names are read from ZAMRIT_MEASURE_DIR while it
    // runs.
    testing::ScopedWorkingFolder inMeasures_{ZAMRIT_MEASURE_DIR};
};

struct PartFacts {
    std::int32_t voiceType;
    std::int32_t barTicks;  // at 96 ticks per quarter
};

PartFacts FactsOf(const std::string& name) {
    // MN and TR parts are 3/4 bars of 3 × 96 = 288 ticks; any other prefix is taken as 2/4, 2 × 96
    // = 192 ticks.
    if (name.starts_with("MN") || name.starts_with("TR")) return {4, 288};  // 3/4
    return {5, 192};                                                        // 2/4
}

TEST_F(MeasureFilesTest, EveryFileLoadsWithoutAReportAndFillsExactlyOneBar) {
    testing::RecordedReports reports;
    // The bass of every bar position, per sum: one harmony for all sums.
    std::map<std::string, std::set<int>> bassPitchClasses;
    const std::vector<std::string> names = AllMeasureFileNames();
    ASSERT_EQ(names.size(), 448u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const PartFacts facts = FactsOf(name);
        const MFiData measure(name, 4);
        ASSERT_EQ(measure.trackCount, 4);
        EXPECT_EQ(measure.voiceType, facts.voiceType);
        const MobileTrackData& events = *measure.GetTrack(0)->trackData;

        std::int32_t now = 0;
        // operator[] starts an unseen channel at 0, so a channel's first note may begin at any
        // tick.
        std::map<int, std::int32_t> soundingUntil;
        std::map<int, std::set<int>> commandsAtStart;
        int firstBassKey = -1;
        for (const auto& event : events.Events()) {
            now += event.delta;
            if (event.kind == kCommandEvent && now == 0) commandsAtStart[event.channel].insert(event.code);
            if (event.kind == kNoteEvent) {
                ASSERT_LE(event.channel, 2);
                EXPECT_GE(now, soundingUntil[event.channel]) << "notes of one channel overlap";
                EXPECT_LE(now + event.duration, facts.barTicks);
                soundingUntil[event.channel] = now + event.duration;
                // Only the first note of channel 1 is kept. It stays -1 when a file has none, and
                // -1 % 12 is -1, which then counts as a pitch class of its own.
                if (event.channel == 1 && firstBassKey < 0) firstBassKey = event.key;
            }
        }
        EXPECT_EQ(now, facts.barTicks) << "the last event lies on the bar line";
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_TRUE(commandsAtStart[channel].count(kVoice)) << channel;
            EXPECT_TRUE(commandsAtStart[channel].count(kVolume)) << channel;
        }
        // Files are grouped by prefix plus the two characters at offset 6, so every file of a
        // group must open its bass on the same pitch class.
        bassPitchClasses[name.substr(0, 2) + name.substr(6, 2)].insert(firstBassKey % 12);
    }
    for (const auto& [position, classes] : bassPitchClasses) {
        EXPECT_EQ(classes.size(), 1u) << position;
    }
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(MeasureFilesTest, ThrownPiecesComposeToWholeMeasures) {
    testing::RecordedReports reports;
    struct Case {
        PieceForm form;
        std::int32_t measureCount;
    };
    for (const Case& c : {Case{PieceForm::MinuetTrio, 24}, Case{PieceForm::Dance, 12}}) {
        for (std::uint32_t seed : {1u, 99u, 2026u}) {
            RuntimeRandom random(seed);
            DiceState dice;
            dice.Throw(c.form, random);
            MFiData piece(4, 0x60000);
            if (c.form == PieceForm::MinuetTrio) {
                ComposeMinuetTrio(dice.firstDie, dice.secondDie, piece);
            } else {
                ComposeDance(dice.firstDie, dice.secondDie, piece);
            }
            MobileData melody(0x60000);
            piece.ToMobileData(melody);
            EXPECT_EQ(melody.MeasureLength(), 384);
            EXPECT_EQ(melody.MeasureCount(), c.measureCount) << seed;
            // 384 × 24 = 9216 and 384 × 12 = 4608, so this checks the two results above again as
            // one total length.
            EXPECT_EQ(melody.MeasureLength() * melody.MeasureCount(), c.form == PieceForm::MinuetTrio ? 9216 : 4608);
        }
    }
    EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace
}  // namespace zamrit
