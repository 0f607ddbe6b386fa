/*
 * Tests MidiF0Data, a sequence that holds one track, a division and a time signature. The tests
 * cover its starting state, SetDivision, Finalize, MeasureLength, TrimLeadingMeasures and its
 * reports. A sequence is built under construction with its notes still timed, and Finalize makes
 * it ready. Several calls refuse to run in the wrong state and report an internal error instead. A
 * time signature is packed with the numerator in the high byte and the denominator in the low
 * byte, as the cases below show.
 */
#include "midiseq/MidiF0Data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/MidiEvents.h"
#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using testing::Control;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Meta;
using testing::RecordedReports;
using testing::Timed;
using testing::TimedNote;
using testing::Timeline;

constexpr std::int32_t kCapacity = 0x60000;
// The channel carried by events that have none, such as the tempo and end-of-track metas in the
// timelines.
constexpr std::int32_t kNone = MusicEvent::kNoChannel;

TEST(MidiF0DataTest, StartsUnderConstructionAt960) {
    const MidiF0Data sequence(kCapacity);
    EXPECT_EQ(sequence.division, 960);
    EXPECT_EQ(sequence.state, MidiF0Data::kStateUnderConstruction);
    EXPECT_EQ(sequence.timeSignature, 0);
    EXPECT_EQ(sequence.track->state, MidiTrackData::kStateUnderConstruction);
    EXPECT_EQ(sequence.track->count(), 0);
}

// At division 960, a note of delta 480 and length 5 becomes delta 48 with half a tick of length,
// which is kept as one tick. Asking again for the same division returns 0 and leaves the track
// alone.
TEST(MidiF0DataTest, SetDivisionRescalesTheTrackAndTakesTheDivision) {
    MidiF0Data sequence(kCapacity);
    sequence.track->Append(TimedNote(480, 60, 5));
    EXPECT_EQ(sequence.SetDivision(96), 1);
    EXPECT_EQ(sequence.division, 96);
    EXPECT_EQ(sequence.track->At(0).delta, 48);
    EXPECT_EQ(sequence.track->At(0).duration, 1);
    EXPECT_EQ(sequence.SetDivision(96), 0);
    EXPECT_EQ(sequence.track->At(0).delta, 48);
}

// The timed note becomes a note-on and a note-off, so with the end of track the ready track holds
// 3 events. The second call only reports.
TEST(MidiF0DataTest, FinalizeOnlyOnce) {
    RecordedReports reports;
    MidiF0Data sequence(kCapacity);
    sequence.track->Append(TimedNote(0, 60, 48));
    sequence.track->AppendEndOfTrack(0);
    sequence.Finalize();
    EXPECT_EQ(sequence.state, MidiF0Data::kStateReady);
    EXPECT_EQ(sequence.track->state, MidiTrackData::kStateReady);
    ASSERT_EQ(sequence.track->count(), 3);
    sequence.Finalize();
    EXPECT_THAT(reports.Lines(), ElementsAre("M0DT04000005 Internal error occured in MidiF0Data!"));
    EXPECT_EQ(sequence.track->count(), 3);
}

TEST(MidiF0DataTest, MeasureLengthFromTheSignatureAndDivision) {
    struct Case {
        std::int32_t signature;
        std::int32_t division;
        std::int32_t expected;
    };
    // Worked cases: 0x0304 is 3 quarters, 3 × 96 = 288; 0x0608 is 6 eighths, 6 × 48 = 288; 0x0202
    // at 480 is 2 halves, 2 × 960 = 1920. A zero signature, numerator, denominator or division
    // gives 384, and so does a huge division. That 384 is a fixed fallback, not four quarters of
    // the division, since division 0 gives it too. A negative signature still gives 288.
    for (const Case& c : {Case{0x0404, 96, 384}, Case{0x0304, 96, 288}, Case{0x0608, 96, 288}, Case{0x0202, 480, 1920},
                          Case{0, 96, 384}, Case{0x0400, 96, 384}, Case{0x0404, 0, 384}, Case{0x0004, 96, 384},
                          Case{-0x0304, 96, 288}, Case{0x7F02, 0x7FFFFFFF, 384}}) {
        MidiF0Data sequence(kCapacity);
        sequence.timeSignature = c.signature;
        sequence.division = c.division;
        EXPECT_EQ(sequence.MeasureLength(), c.expected)
            << std::hex << "signature 0x" << c.signature << std::dec << " division " << c.division;
    }
}

// While the sequence's own signature is 0, the first time signature meta in the track is used.
// Once the field is set it wins, and 0x0204 gives 2 × 96 = 192.
TEST(MidiF0DataTest, MeasureLengthFallsBackToTheTracksTimeSignature) {
    MidiF0Data sequence(kCapacity);
    sequence.division = 96;
    sequence.track->Append(Meta(0, MidiTrackData::kTimeSignature, 0x0304));
    EXPECT_EQ(sequence.MeasureLength(), 288);
    sequence.timeSignature = 0x0204;
    EXPECT_EQ(sequence.MeasureLength(), 192);
}

// With measures of 384 ticks, the note at tick 400 lies in the second measure, so 384 ticks go.
// The control at tick 100 is pulled to 0, the note moves to 16, and its note-off and the end move
// to 64.
TEST(MidiF0DataTrimTest, DropsTheSilentMeasuresBeforeTheFirstNote) {
    MidiF0Data sequence(kCapacity);
    sequence.division = 96;
    sequence.track->AppendTempo(500000);
    sequence.track->Append(Control(100, 0, 7, 100));
    sequence.track->Append(TimedNote(300, 60, 48));  // tick 400
    sequence.track->AppendEndOfTrack(48);
    sequence.Finalize();
    EXPECT_EQ(sequence.TrimLeadingMeasures(), 384);
    EXPECT_THAT(Timeline(*sequence.track),
                ElementsAre(Timed{0, 0xFF, 0, kNone}, Timed{0, 0xB0, 0, 0}, Timed{16, 0x90, 60, 0},
                            Timed{64, 0x80, 60, 0}, Timed{64, 0xFF, 0, kNone}));
}

TEST(MidiF0DataTrimTest, KeepsAPieceThatSoundsInItsFirstMeasure) {
    MidiF0Data sequence(kCapacity);
    sequence.division = 96;
    sequence.track->Append(TimedNote(383, 60, 48));
    // Tick 383 is still inside the first measure, so nothing is dropped.
    EXPECT_EQ(sequence.TrimLeadingMeasures(), 0);  // under construction: the timed note counts
    EXPECT_EQ(sequence.track->At(0).delta, 383);
}

// With no note, the cut falls at the start of the measure holding the last event. The end at tick
// 800 lies in the third measure, so 768 ticks go, the control at 500 is pulled to 0 and the end is
// left at 32.
TEST(MidiF0DataTrimTest, ASequenceWithoutNotesLosesItsWholeMeasures) {
    MidiF0Data sequence(kCapacity);
    sequence.division = 96;
    sequence.track->Append(Control(500, 0, 7, 100));
    sequence.track->AppendEndOfTrack(300);
    EXPECT_EQ(sequence.TrimLeadingMeasures(), 768);
    EXPECT_THAT(Timeline(*sequence.track), ElementsAre(Timed{0, 0xB0, 0, 0}, Timed{32, 0xFF, 0, kNone}));
}

// A zero denominator falls back to 384-tick measures without any report. State 0 is refused with a
// report, and the call returns 0.
TEST(MidiF0DataTrimTest, AnUnusableSignatureMeasuresBy384AndAnOddStateIsRefused) {
    RecordedReports reports;
    MidiF0Data sequence(kCapacity);
    sequence.division = 96;
    sequence.timeSignature = 0x0300;  // denominator 0
    sequence.track->Append(TimedNote(400, 60, 48));
    EXPECT_EQ(sequence.TrimLeadingMeasures(), 384);
    EXPECT_THAT(reports.Lines(), IsEmpty());

    sequence.state = 0;
    EXPECT_EQ(sequence.TrimLeadingMeasures(), 0);
    EXPECT_THAT(reports.Lines(), ElementsAre("M0DT04000005 Internal error occured in MidiF0Data!"));
}

// Constructing a MidiF0Data lets the once-only report show again. The two calls after the first
// construction give one line, and the call after the second construction gives another.
// ReportError has its own message text.
TEST(MidiF0DataTest, TheSignaturePositionWarningShowsOncePerConstruction) {
    RecordedReports reports;
    MidiF0Data first(kCapacity);
    MidiF0Data::ReportOnce(0x04000007);
    MidiF0Data::ReportOnce(0x04000007);
    MidiF0Data second(kCapacity);
    MidiF0Data::ReportOnce(0x04000007);
    EXPECT_THAT(reports.Lines(),
                ElementsAre("M0DT04000007 拍子記号の位置が異常です。", "M0DT04000007 拍子記号の位置が異常です。"));
    reports.Clear();
    MidiF0Data::ReportError(0x04000006);
    EXPECT_THAT(reports.Lines(), ElementsAre("M0DT04000006 Error occurred in MidiF0Data!"));
}

}  // namespace
}  // namespace zamrit
