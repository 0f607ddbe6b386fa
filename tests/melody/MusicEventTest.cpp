/*
 * Tests for MusicEvent's defaults and the byte buffer it owns. SetData stores a copy padded with
 * eight zero bytes and reports anything over 256 bytes, FreeData releases the buffer but keeps the
 * length, and CopyFrom copies every field and the data but keeps the target's channel.
 */
#include "melody/core/MusicEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordedReports;

// Bytes counting up from first; values wrap at 256 because they are stored as uint8.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 1) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

TEST(MusicEventTest, NewEventsAreZeroWithoutDataAndWithoutChannel) {
    const MusicEvent event(42);
    EXPECT_EQ(event.delta, 42);
    EXPECT_EQ(event.kind, 0);
    EXPECT_EQ(event.dataLength, 0);
    EXPECT_EQ(event.GetData(), nullptr);
    EXPECT_EQ(event.channel, MusicEvent::kNoChannel);
}

// Three bytes give a buffer of 3 + 8 = 11, while dataLength counts only the 3 real bytes.
TEST(MusicEventTest, SetDataStoresACopyWithEightZeroBytesBehind) {
    MusicEvent event;
    const auto bytes = Bytes(3);
    event.SetData(bytes);
    ASSERT_NE(event.GetData(), nullptr);
    EXPECT_EQ(event.dataLength, 3);
    EXPECT_EQ(event.data.size(), 11u);
    EXPECT_THAT(std::vector<std::uint8_t>(event.data.data(), event.data.data() + 11),
                ElementsAre(1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0));
}

// The limit is inclusive: 256 bytes pass silently, and 257 are stored whole with one report. The
// last byte is 7 + 256 = 263, which wraps to 7.
TEST(MusicEventTest, DataOverTwoHundredFiftySixBytesIsStoredAndReported) {
    RecordedReports reports;
    MusicEvent event;
    event.SetData(Bytes(256));
    EXPECT_THAT(reports.Lines(), IsEmpty());

    event.SetData(Bytes(257, 7));
    EXPECT_EQ(event.dataLength, 257);
    EXPECT_EQ(event.DataBytes().back(), static_cast<std::uint8_t>(7 + 256));
    EXPECT_THAT(reports.Lines(), ElementsAre("MUEV06000001 Event data size is too large! If it includes MFi "
                                             "terminal tone data, it would not be a problem."));
}

// An empty span is ignored, so the two earlier bytes and their length remain.
TEST(MusicEventTest, SetDataWithNoBytesKeepsTheOldData) {
    MusicEvent event;
    event.SetData(Bytes(2));
    event.SetData({});
    EXPECT_EQ(event.dataLength, 2);
    EXPECT_THAT(event.DataBytes(), ElementsAre(1, 2));
}

// After FreeData, DataBytes is empty even though dataLength still says 4, so readers cannot rely
// on dataLength alone.
TEST(MusicEventTest, FreeDataReleasesTheBytesButKeepsTheLength) {
    MusicEvent event;
    event.SetData(Bytes(4));
    event.FreeData();
    EXPECT_EQ(event.GetData(), nullptr);
    EXPECT_EQ(event.dataLength, 4);
    EXPECT_THAT(event.DataBytes(), IsEmpty());
}

// The target keeps its own channel 2, not the source's 7. The 300 bytes are copied into a new
// buffer without the size report that SetData would make.
TEST(MusicEventTest, CopyFromCopiesEverythingButTheChannelDeeply) {
    MusicEvent source(10);
    source.kind = 0xFF;
    source.key = 1;
    source.duration = 2;
    source.velocity = 3;
    source.code = 4;
    source.value = 5;
    source.channel = 7;
    source.SetData(Bytes(300));

    RecordedReports reports;
    MusicEvent copy;
    copy.channel = 2;
    copy.CopyFrom(source);
    EXPECT_THAT(reports.Lines(), IsEmpty()) << "copies make no size report";
    EXPECT_EQ(copy.delta, 10);
    EXPECT_EQ(copy.kind, 0xFF);
    EXPECT_EQ(copy.key, 1);
    EXPECT_EQ(copy.duration, 2);
    EXPECT_EQ(copy.velocity, 3);
    EXPECT_EQ(copy.code, 4);
    EXPECT_EQ(copy.value, 5);
    EXPECT_EQ(copy.channel, 2);
    EXPECT_EQ(copy.dataLength, 300);
    EXPECT_NE(copy.GetData(), source.GetData());
    EXPECT_TRUE(std::equal(source.DataBytes().begin(), source.DataBytes().end(), copy.DataBytes().begin(),
                           copy.DataBytes().end()));
}

// A source with no data clears both the pointer and the length of the target.
TEST(MusicEventTest, CopyFromAnEventWithoutDataReleasesTheOldData) {
    MusicEvent target;
    target.SetData(Bytes(5));
    target.CopyFrom(MusicEvent(3));
    EXPECT_EQ(target.GetData(), nullptr);
    EXPECT_EQ(target.dataLength, 0);
}

}  // namespace
}  // namespace zamrit
