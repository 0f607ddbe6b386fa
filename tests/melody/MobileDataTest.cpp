/*
 * Tests MobileData: its defaults, AddTrack splitting a track into lists, and the measure
 * arithmetic. Per these cases, AddTrack makes four lists per track, each indexed by its channel.
 * It copies events with no channel into all four, reports and drops an event whose channel is not
 * among them, and sets a list's type from drum-mode commands. MeasureLength gives ticks per
 * measure from the packed time signature and the time base, with 384 as the fallback. MeasureCount
 * rounds the longest list up to whole measures.
 */
#include "melody/MobileData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "melody/core/MobileCommand.h"
#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordedReports;

constexpr std::int32_t kCapacity = 0x60000;
constexpr std::int32_t kNone = MusicEvent::kNoChannel;

TEST(MobileDataTest, StartsEmptyWithItsDefaults) {
    const MobileData melody(kCapacity);
    EXPECT_EQ(melody.channelCount, 0);
    EXPECT_EQ(melody.tempo, 500000);
    EXPECT_EQ(melody.timeSignature, 0);
    EXPECT_EQ(melody.title, "Untitled");
    EXPECT_EQ(melody.copyright, "No Copyright Info");
    EXPECT_EQ(melody.MeasureCount(), 0);
}

TEST(MobileDataTest, AddTrackSplitsChannelsAndCopiesChannelFreeEventsToAllFour) {
    MobileTrackData track(kCapacity);
    track.AppendCommand(0, kNone, kTempo, 500000);
    track.AppendNote(100, 0, 60, 50, 100);
    track.AppendNote(200, 2, 64, 50, 100);         // tick 300
    track.AppendCommand(84, kNone, kTrackEnd, 0);  // tick 384

    MobileData melody(kCapacity);
    melody.AddTrack(track);
    // Notes sit only on channels 0 and 2, yet the track still gives four lists.
    ASSERT_EQ(melody.channelCount, 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        const MobileChannelData& list = melody.Channel(k);
        EXPECT_EQ(list.index, k);
        EXPECT_EQ(list.At(0).code, kTempo);
        EXPECT_EQ(list.At(0).delta, 0);
        EXPECT_EQ(list.At(list.count() - 1).code, kTrackEnd);
    }
    // Deltas are recomputed for each list. Channel 0's note is 100 after the tempo, and its track
    // end 284 later, at 384. Channel 2's note at tick 300 is 300 after the tempo. Channel 3 has no
    // note, so its track end is 384 after the tempo.
    EXPECT_EQ(melody.Channel(0).At(1).delta, 100);
    EXPECT_EQ(melody.Channel(0).At(2).delta, 284);
    EXPECT_EQ(melody.Channel(2).At(1).delta, 300);
    EXPECT_EQ(melody.Channel(2).At(2).delta, 84);
    EXPECT_EQ(melody.Channel(3).At(1).delta, 384);
}

TEST(MobileDataTest, DrumModeCommandsSetTheListType) {
    MobileTrackData track(kCapacity);
    // Channel 3 gets drum mode 1 and becomes a drum list. Channel 1 gets 0 and becomes a melody
    // list. Channel 0 gets neither and stays unset.
    track.AppendCommand(0, 3, kDrumMode, 1);
    track.AppendCommand(0, 1, kDrumMode, 0);
    MobileData melody(kCapacity);
    melody.AddTrack(track);
    EXPECT_EQ(melody.Channel(0).channelType, MobileChannelData::kUnset);
    EXPECT_EQ(melody.Channel(1).channelType, MobileChannelData::kMelody);
    EXPECT_EQ(melody.Channel(3).channelType, MobileChannelData::kDrum);
}

TEST(MobileDataTest, AnEventOfAnotherChannelIsReportedAndDropped) {
    RecordedReports reports;
    MobileTrackData track(kCapacity);
    // Channel 5 is outside the four lists this track makes.
    track.AppendNote(10, 5, 60, 10, 100);
    track.AppendNote(10, 0, 62, 10, 100);
    MobileData melody(kCapacity);
    melody.AddTrack(track);
    EXPECT_THAT(reports.Lines(), ElementsAre("MBDT05000002 Internal error occured in MobileData!"));
    ASSERT_EQ(melody.Channel(0).count(), 1);
    // The dropped event's delta of 10 is added to the next event, so channel 0's note sits at 20.
    EXPECT_EQ(melody.Channel(0).At(0).delta, 20) << "the dropped event's time is kept";
}

TEST(MobileDataTest, TracksPastTheTableOfListsAreReportedAndLeftOut) {
    RecordedReports reports;
    const MobileTrackData track(kCapacity);
    MobileData melody(kCapacity);
    // 65 tracks would need 260 lists, but the table stops at 256, the lists of 64 tracks. The 65th
    // track is left out, with one report line.
    for (int i = 0; i < 65; ++i) melody.AddTrack(track);
    EXPECT_EQ(melody.channelCount, 256);
    EXPECT_THAT(reports.Lines(), ElementsAre("MBDT05000003 Channel number exceeds the number which was expected!"));
}

TEST(MobileDataTest, MeasureLengthFollowsTheTimeSignature) {
    struct Case {
        std::int32_t timeSignature;
        std::int32_t timeBase;
        std::int32_t ticks;
    };
    // Numerator in the high byte, denominator in the low byte. 3/4 is 3 × 96 = 288; 6/8 is 6 × 48
    // = 288; at time base 48, 3/4 is 144. A time base of 0 also falls back to 384.
    const Case cases[] = {
        {0, 96, 384},      {0x0404, 96, 384}, {0x0304, 96, 288},
        {0x0608, 96, 288}, {0x0304, 0, 384},  {0x0300, 96, 384},  // a denominator of 0 counts as no signature
        {0x0004, 96, 384},                                        // neither does a measure of no ticks
        {0x0304, 48, 144},
    };
    for (const Case& c : cases) {
        MobileData melody(kCapacity);
        melody.timeSignature = c.timeSignature;
        melody.timeBase = c.timeBase;
        EXPECT_EQ(melody.MeasureLength(), c.ticks) << std::hex << c.timeSignature;
    }
}

TEST(MobileDataTest, MeasureCountIsTheLongestListInWholeMeasures) {
    struct Case {
        std::int32_t lastNoteTick;
        std::int32_t duration;
        std::int32_t measures;
    };
    // 1500 + 100 = 1600 ticks: five measures of 384, so the game plays 0 to 1920.
    // 32 bars of 288 ticks: 9216 ticks, exactly 24 measures; 9300 ticks need 25.
    const Case cases[] = {{1500, 100, 5}, {9216 - 288, 288, 24}, {9300 - 100, 100, 25}};
    for (const Case& c : cases) {
        MobileTrackData track(kCapacity);
        // A note on channel 1 at tick 0 gives a second list, so the count has to follow the longer
        // channel-0 list.
        track.AppendNote(0, 1, 60, 10, 100);
        track.AppendNote(c.lastNoteTick, 0, 60, c.duration, 100);
        MobileData melody(kCapacity);
        melody.AddTrack(track);
        melody.timeBase = 96;
        EXPECT_EQ(melody.MeasureLength(), 384);
        EXPECT_EQ(melody.MeasureCount(), c.measures) << c.lastNoteTick;
    }
}

}  // namespace
}  // namespace zamrit
