/*
 * Plays MobileData melodies through the shared MusicPlayer against the fixture's recording device,
 * with real-time waits for the requesting thread. One test destroys the melody right after Play
 * and checks that the range still plays, with its timing and a single completion; the other checks
 * that a melody with too many tracks is refused before any device is opened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "PlaybackFixture.h"
#include "melody/MobileData.h"
#include "melody/core/MobileCommand.h"
#include "midiout/MusicPlayer.h"

namespace zamrit {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// The same capacity ReadySequence gives its sequences, used here for every track and melody.
constexpr std::int32_t kCapacity = 0x60000;

class MobileDataPlayTest : public PlaybackTest {
protected:
    RealTimeWaits waits;
    ScopedWaitHook quickWaits{waits};

    // Waiting here keeps the worker from running a playback after the fixture's device and timers
    // are gone.
    void TearDown() override { MusicPlayer::Instance().WaitUntilIdle(); }
};

// The melody may go as soon as Play has returned: the playback holds its own sequence.
TEST_F(MobileDataPlayTest, PlaysTheRangeAfterTheMelodyIsGone) {
    std::atomic<int> completions{0};
    {
        MobileTrackData track(kCapacity);
        track.AppendNote(400, 0, 60, 48, 100);
        track.AppendCommand(0, MusicEvent::kNoChannel, kTrackEnd, 0);
        auto melody = std::make_unique<MobileData>(kCapacity);
        melody->AddTrack(track);
        melody->timeBase = 96;
        // The range runs from tick 0 to the end of the last measure, i.e. the whole melody.
        melody->Play([&] { return ++completions; }, 0, melody->MeasureLength() * melody->MeasureCount());
    }
    MusicPlayer::Instance().WaitUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(device.Messages(), (Lines{"F0 7E 7F 09 01 F7", "90 3C 64", "80 3C 00", "reset", "close"}));
    // 48 ticks at 120 beats per minute.
    const Lines sent = device.Lines();
    const auto timeOf = [](const std::string& line) { return std::stoll(line.substr(0, line.find(' '))); };
    // 48 of 96 ticks per quarter at 500000 µs per quarter gives 250000 µs.
    EXPECT_EQ(timeOf(sent[2]) - timeOf(sent[1]), 250000);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(MobileDataPlayTest, SeventeenthListPlaysNothingAndCallsNobody) {
    MobileTrackData track(kCapacity);
    track.AppendNote(0, 0, 60, 48, 100);
    MobileData melody(kCapacity);
    // Five copies of one track are more than Play accepts.
    for (int i = 0; i < 5; ++i) melody.AddTrack(track);
    melody.timeBase = 96;
    std::atomic<int> completions{0};
    melody.Play([&] { return ++completions; }, 0, 384);
    MusicPlayer::Instance().WaitUntilIdle();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(device.OpenRequests().empty());
    EXPECT_EQ(reports.Lines(), Lines{"MBDT05000005 The number of chanel exceeds the number that can be played!"});
}

}  // namespace
}  // namespace zamrit
