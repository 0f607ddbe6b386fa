/*
 * Tests for ConvertToMidi, which reads a MobileTrackData without changing it and fills a
 * MidiF0Data. The MIDI track gets a set-tempo meta event first, then the translated events, then
 * end-of-track at the last event's time. Division and time signature are copied, and both the
 * sequence and its track are marked under construction. The tests cover the command table, master
 * volume placed ahead as a system-exclusive event, drum-mode remapping to channel 9, moving
 * melodic channel-9 events elsewhere, and invalid input that is reported and skipped while its
 * time is kept. Timeline reduces the track to absolute time, kind, key and channel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "melody/MobileTrackData.h"
#include "melody/core/MobileCommand.h"
#include "midiseq/MidiF0Data.h"
#include "support/MidiEvents.h"
#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordedReports;
using testing::Timed;
using testing::Timeline;

constexpr std::int32_t kCapacity = 0x60000;
constexpr std::int32_t kNone = MusicEvent::kNoChannel;
// Meta-event status used as the kind in expected Timed entries.
constexpr std::int32_t kTempoMeta = 0xFF;

// Converts with division 96, no time signature and the default tempo.
std::unique_ptr<MidiF0Data> Convert(const MobileTrackData& track) {
    // A fresh sequence for each call, so no test sees another test's events.
    auto sequence = std::make_unique<MidiF0Data>(kCapacity);
    track.ConvertToMidi(*sequence, 96, 0, 500000);
    return sequence;
}

// The given tempo of 600000 becomes the value of the meta event at time 0. The note at delta 10
// and the end-of-track both fall at absolute time 10, so the note's duration does not move the
// end.
TEST(ConvertToMidiTest, FillsTheSequenceTempoFirstAndEndOfTrackLast) {
    MobileTrackData track(kCapacity);
    track.AppendNote(10, 0, 60, 48, 100);
    auto sequence = std::make_unique<MidiF0Data>(kCapacity);
    sequence->state = MidiF0Data::kStateReady;
    track.ConvertToMidi(*sequence, 48, 0x0304, 600000);
    EXPECT_EQ(sequence->division, 48);
    EXPECT_EQ(sequence->timeSignature, 0x0304);
    EXPECT_EQ(sequence->state, MidiF0Data::kStateUnderConstruction);
    EXPECT_EQ(sequence->track->state, MidiTrackData::kStateUnderConstruction);
    EXPECT_THAT(Timeline(*sequence->track),
                ElementsAre(Timed{0, kTempoMeta, 0, kNone}, Timed{10, 0x10, 60, 0}, Timed{10, 0xFF, 0, kNone}));
    EXPECT_EQ(sequence->track->At(0).value, 600000);
    EXPECT_EQ(sequence->track->At(1).duration, 48);
    EXPECT_EQ(sequence->track->At(2).code, MidiTrackData::kEndOfTrack);
    EXPECT_EQ(track.count(), 1);  // the list is only read
}

// Each row maps a mobile command to a MIDI status kind and code: volume to controller 7, pan to
// controller 10, tempo and track end to meta types 0x51 and 0x2F, while voice and pitch bend keep
// their code. Value, channel and delta pass through unchanged, and the converted event sits at
// index 1 behind the tempo meta.
TEST(ConvertToMidiTest, EveryCommandOfTheTable) {
    struct Case {
        std::int32_t code;
        std::int32_t channel;
        std::int32_t kind;
        std::int32_t midiCode;
    };
    for (const Case& c :
         {Case{kVoice, 2, 0xC0, kVoice}, Case{kVolume, 1, 0xB0, 7}, Case{kPan, 3, 0xB0, 10},
          Case{kPitchBend, 4, 0xE0, kPitchBend}, Case{kTempo, kNone, 0xFF, 0x51}, Case{kTrackEnd, kNone, 0xFF, 0x2F}}) {
        RecordedReports reports;
        MobileTrackData track(kCapacity);
        track.AppendCommand(5, c.channel, c.code, 100);
        const auto sequence = Convert(track);
        ASSERT_GE(sequence->track->count(), 2) << c.code;
        const MusicEvent& converted = sequence->track->At(1);
        EXPECT_EQ(converted.kind, c.kind) << c.code;
        EXPECT_EQ(converted.code, c.midiCode) << c.code;
        EXPECT_EQ(converted.value, 100) << c.code;
        EXPECT_EQ(converted.channel, c.channel) << c.code;
        EXPECT_EQ(converted.delta, 5) << c.code;
        EXPECT_THAT(reports.Lines(), IsEmpty()) << c.code;
    }
}

// The master volume becomes the first event, before the tempo, and its 30 ticks are dropped: the
// note that follows keeps delta 20 and is not moved to 50.
TEST(ConvertToMidiTest, MasterVolumeGoesAheadOfTheTempoWithoutItsTime) {
    MobileTrackData track(kCapacity);
    track.AppendNote(0, 0, 60, 48, 100);
    track.AppendCommand(30, kNone, kMasterVolume, 100);
    track.AppendNote(20, 0, 62, 48, 100);
    const auto sequence = Convert(track);
    const MidiTrackData& midi = *sequence->track;
    ASSERT_EQ(midi.count(), 5);
    EXPECT_EQ(midi.At(0).kind, 0xF0);
    const auto bytes = midi.At(0).DataBytes();
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                ElementsAre(0xF0, 0x07, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x64, 0xF7));
    EXPECT_EQ(midi.At(1).code, MidiTrackData::kSetTempo);
    EXPECT_EQ(midi.At(3).key, 62);
    EXPECT_EQ(midi.At(3).delta, 20);
}

// While drum mode is on, channel 2's voice 38 is sent not as a program change but as the key of a
// note on channel 9. After drum mode is switched off at tick 24, voice 5 goes out as a program
// change on channel 2 and the note keeps key 60.
TEST(ConvertToMidiTest, ADrumChannelPlaysItsVoiceAsTheKeyOnChannel9) {
    MobileTrackData track(kCapacity);
    track.AppendCommand(0, 2, kDrumMode, 1);
    track.AppendCommand(0, 2, kVoice, 38);
    track.AppendNote(0, 2, 60, 24, 100);
    track.AppendCommand(24, 2, kDrumMode, 0);  // back to melody mode
    track.AppendCommand(0, 2, kVoice, 5);
    track.AppendNote(0, 2, 60, 24, 100);
    const auto sequence = Convert(track);
    EXPECT_THAT(Timeline(*sequence->track),
                ElementsAre(Timed{0, kTempoMeta, 0, kNone}, Timed{0, 0x10, 38, 9}, Timed{24, 0xC0, 0, 2},
                            Timed{24, 0x10, 60, 2}, Timed{24, 0xFF, 0, kNone}));
    EXPECT_EQ(sequence->track->At(2).value, 5);
}

// Channel 4 is the first channel in drum mode, so melodic traffic on channel 9, the note and the
// volume, moves to channel 4 while the drum note on 4 plays on channel 9.
TEST(ConvertToMidiTest, MelodicChannel9MovesToTheFirstDrumChannel) {
    MobileTrackData track(kCapacity);
    track.AppendCommand(0, 4, kDrumMode, 1);
    track.AppendNote(0, 9, 64, 24, 100);
    track.AppendNote(0, 4, 36, 24, 100);
    track.AppendCommand(0, 9, kVolume, 90);
    const auto sequence = Convert(track);
    EXPECT_THAT(Timeline(*sequence->track),
                ElementsAre(Timed{0, kTempoMeta, 0, kNone}, Timed{0, 0x10, 64, 4}, Timed{0, 0x10, 36, 9},
                            Timed{0, 0xB0, 0, 4}, Timed{0, 0xFF, 0, kNone}));
}

// Channels 0 and 1 are in use and no channel is in drum mode, so the channel-9 note moves to
// channel 2.
TEST(ConvertToMidiTest, WithoutDrumsChannel9MovesToTheLowestUnusedChannel) {
    MobileTrackData track(kCapacity);
    track.AppendNote(0, 0, 60, 24, 100);
    track.AppendNote(0, 1, 62, 24, 100);
    track.AppendNote(0, 9, 64, 24, 100);
    const auto sequence = Convert(track);
    EXPECT_EQ(sequence->track->At(3).channel, 2);
}

// With all 16 channels in use, every channel-9 event is dropped, including the note at tick 0, and
// the warning is given only once. The last note still lands at 10 + 5 + 5 = 20 because dropped
// events keep their time.
TEST(ConvertToMidiTest, WithEveryChannelTakenChannel9IsSilencedWithOneWarning) {
    RecordedReports reports;
    MobileTrackData track(kCapacity);
    for (std::int32_t channel = 0; channel < 16; ++channel) {
        track.AppendNote(0, channel, 60, 24, 100);
    }
    track.AppendNote(10, 9, 62, 24, 100);
    track.AppendCommand(5, 9, kVolume, 90);
    track.AppendNote(5, 0, 64, 24, 100);
    const auto sequence = Convert(track);
    EXPECT_THAT(reports.Lines(), ElementsAre("MBTK0C000004 構成上、再生されないボイスがあります。"));
    const auto timeline = Timeline(*sequence->track);
    ASSERT_EQ(timeline.size(), 1u + 15u + 1u + 1u);  // tempo, 15 notes, the last note, end
    EXPECT_EQ(timeline[16], (Timed{20, 0x10, 64, 0}));
}

// Each event has delta 10, so the two surviving notes sit at absolute 70 and 90, and end-of-track
// sits at 90. Channels 20, -3 and 16 give the three channel reports, codes 40 and 69 the two
// unknown-command reports, and kind 0x42 the unknown-event report. The empty event plays nothing
// and is not reported. The channel reports come first even though the commands come earlier in the
// list.
TEST(ConvertToMidiTest, UnknownCommandsKindsAndChannelsPlayNothingButKeepTheirTime) {
    RecordedReports reports;
    MobileTrackData track(kCapacity);
    track.AppendCommand(10, 0, 40, 1);
    track.AppendCommand(10, kNone, 69, 1);
    track.AppendEmpty(10);
    track.AppendNote(10, 20, 60, 24, 100);  // no such MIDI channel
    track.AppendNote(10, -3, 60, 24, 100);
    track.AppendCommand(10, 16, kDrumMode, 1);
    track.AppendNote(10, 0, 62, 24, 100);
    MusicEvent odd(10);
    odd.kind = 0x42;
    odd.channel = 1;
    track.AppendCopy(odd);
    track.AppendNote(10, 1, 64, 24, 100);
    const auto sequence = Convert(track);
    EXPECT_THAT(
        reports.Lines(),
        ElementsAre("MBTK0C000006 Channel data is invalid!", "MBTK0C000006 Channel data is invalid!",
                    "MBTK0C000006 Channel data is invalid!", "MBTK0C000001 Unknown command in mobile track data!",
                    "MBTK0C000001 Unknown command in mobile track data!",
                    "MBTK0C000002 Unknown event in mobile track data!"));
    EXPECT_THAT(Timeline(*sequence->track), ElementsAre(Timed{0, kTempoMeta, 0, kNone}, Timed{70, 0x10, 62, 0},
                                                        Timed{90, 0x10, 64, 1}, Timed{90, 0xFF, 0, kNone}));
}

// The tempo command's attached bytes are copied onto the converted event at index 1.
TEST(ConvertToMidiTest, CommandDataTravelsAlong) {
    MobileTrackData track(kCapacity);
    MusicEvent tempo(0);
    tempo.kind = kCommandEvent;
    tempo.code = kTempo;
    tempo.value = 400000;
    const std::array<std::uint8_t, 2> bytes{0x12, 0x34};
    tempo.SetData(bytes);
    track.AppendWithChannel(0, tempo);
    const auto sequence = Convert(track);
    const auto copied = sequence->track->At(1).DataBytes();
    EXPECT_THAT(std::vector<std::uint8_t>(copied.begin(), copied.end()), ElementsAre(0x12, 0x34));
}

}  // namespace
}  // namespace zamrit
