/*
 * Checks how a file header is read and how a default one is built. The four-character id and the
 * voice code decide the voice type, a short image reads as zeros, and a constructor that takes a
 * voice type fills in a default id and type numbers. The second half reads the information area
 * with MFiInfo: chunks made of a 4-byte id, a 2-byte big-endian length and the data, stepped
 * through up to a given length, plus the default chunk sets built for each voice type. ReadInfo
 * cuts that area out of a file made by MFiWriter, and Text shows a chunk's data as a string.
 */
#include "mfi/MFiHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mfi/MFiFixtures.h"
#include "mfi/MFiInfo.h"
#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using testing::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordedReports;

// Each image is read through a window of 0x60000 bytes, and bytes past the image itself read as
// zero, as the short-image and zero-area tests show.
MFiBytes View(const Bytes& bytes) { return MFiBytes(bytes, 0x60000); }

// One row of the table: the file id and voice code that are written, and the voice type expected
// back.
struct HeaderCase {
    const char* id;
    std::uint8_t voiceCode;
    std::int32_t voiceType;
};

// With "melo" the voice type is the voice code itself, while "cmid" gives 254 for code 1 and 255
// for any other code. The id is matched with its case, so "Melo", "CMID" and any other id give 251
// and a report.
TEST(MFiHeaderTest, FileIdAndVoiceCodeGiveTheVoiceType) {
    const HeaderCase cases[] = {
        {"melo", 4, 4},   {"melo", 1, 1},   {"melo", 6, 6},   {"melo", 0, 0},   {"cmid", 1, 254},
        {"cmid", 0, 255}, {"cmid", 2, 255}, {"Melo", 4, 251}, {"CMID", 1, 251}, {"trac", 4, 251},
    };
    for (const HeaderCase& c : cases) {
        RecordedReports reports;
        // Major and minor types 7 and 9 are written so the test can check they are read back
        // unchanged.
        const Bytes bytes = MFiWriter(c.voiceCode, c.id, 7, 9).Bytes();
        const MFiHeader header(View(bytes));
        EXPECT_EQ(header.voiceType, c.voiceType) << c.id << " " << int{c.voiceCode};
        EXPECT_EQ(header.IdText(), c.id);
        EXPECT_EQ(header.majorType, 7);
        EXPECT_EQ(header.minorType, 9);
        if (c.voiceType == 251) {
            EXPECT_THAT(reports.Lines(), ElementsAre("MFHD21000002 MFi Voice type is wrong!"));
        } else {
            EXPECT_THAT(reports.Lines(), IsEmpty());
        }
    }
}

// The four id bytes are the whole image, so the voice code and both types read as zero. The result
// is a melo file of voice type 0, with no report.
TEST(MFiHeaderTest, ShortImageReadsZerosPastItsEnd) {
    RecordedReports reports;
    const Bytes bytes{'m', 'e', 'l', 'o'};
    const MFiHeader header(View(bytes));
    EXPECT_EQ(header.voiceType, 0);
    EXPECT_EQ(header.majorType, 0);
    EXPECT_THAT(reports.Lines(), IsEmpty());
}

// Voice types 4 and 1 give major type 1. Types 5, 7 and 32 keep their number with major type 2,
// 254 and 255 switch the id to cmid, and 250 and 3 fall back to voice type 1.
TEST(MFiHeaderTest, DefaultHeadersFollowTheVoiceType) {
    struct Case {
        std::int32_t asked;
        const char* id;
        int major, minor;
        std::int32_t voiceType;
    };
    const Case cases[] = {{4, "melo", 1, 1, 4},   {5, "melo", 2, 1, 5},     {7, "melo", 2, 1, 7},
                          {32, "melo", 2, 1, 32}, {254, "cmid", 2, 1, 254}, {255, "cmid", 2, 1, 255},
                          {1, "melo", 1, 1, 1},   {250, "melo", 1, 1, 1},   {3, "melo", 1, 1, 1}};
    for (const Case& c : cases) {
        const MFiHeader header(c.asked);
        EXPECT_EQ(header.IdText(), c.id) << c.asked;
        EXPECT_EQ(header.majorType, c.major) << c.asked;
        EXPECT_EQ(header.minorType, c.minor) << c.asked;
        EXPECT_EQ(header.voiceType, c.voiceType) << c.asked;
    }
}

// The information area of a file written by the writer: the bytes from offset 13 on.
MFiInfo ReadInfo(const MFiWriter& file, std::int32_t lengthDelta = 0) {
    // The image is held in a static so it outlives the call, and each call overwrites the bytes of
    // the call before.
    static Bytes bytes;
    bytes = file.Bytes();
    // The header length is the big-endian pair at offsets 8 and 9. The area passed on is that
    // length minus 3, plus lengthDelta to shorten or lengthen it.
    const std::int32_t headerLength = (bytes[8] << 8) | bytes[9];
    return MFiInfo(View(bytes).From(13), headerLength - 3 + lengthDelta);
}

std::string Text(const MFiInfoChunk* chunk) {
    if (chunk == nullptr) return "(none)";
    return std::string(chunk->Bytes().begin(), chunk->Bytes().end());
}

TEST(MFiInfoTest, ReadsChunksIntoTheirSlotsAndALaterChunkReplacesAnEarlierOne) {
    MFiWriter file;
    file.InfoText("titl", "First").InfoText("vers", "0200").InfoText("titl", "Second").Info("note", Bytes{});
    const MFiInfo info = ReadInfo(file);
    EXPECT_EQ(Text(info.Find("titl")), "Second");
    EXPECT_EQ(Text(info.Slot(2)), "0200");
    ASSERT_NE(info.Find("note"), nullptr);
    EXPECT_EQ(info.Find("note")->length, 0u);
    EXPECT_EQ(info.Find("sorc"), nullptr);
    // Each chunk counts six bytes of id and length plus its data: titl First is 11, vers 0200 is
    // 10, titl Second is 12 and the empty note is 6.
    EXPECT_EQ(info.parsedSize, 11 + 10 + 12 + 6);
}

// A vers chunk matches only when its text, up to the first zero byte or its end, is exactly 0200.
// An extra fifth character, a missing character, an empty chunk or no chunk at all each fail.
TEST(MFiInfoTest, VersionIsComparedAsAWholeText) {
    struct Case {
        Bytes data;
        bool is0200;
    };
    const Case cases[] = {{{'0', '2', '0', '0'}, true},
                          {{'0', '2', '0', '0', 0, 'x'}, true},  // the text ends at the zero
                          {{'0', '2', '0', '0', '0'}, false},
                          {{'0', '2', '0'}, false},
                          {{}, false}};
    for (const Case& c : cases) {
        MFiWriter file;
        file.Info("vers", c.data);
        EXPECT_EQ(ReadInfo(file).VersionIs("0200"), c.is0200) << c.data.size();
    }
    EXPECT_FALSE(ReadInfo(MFiWriter()).VersionIs("0200"));
}

// The unknown xxxx chunk is skipped but still counted. titl keeps bytes 0 to 255 of its 300, as
// the z at 255 shows, while the size counts the whole chunk: 13 for xxxx, 306 for titl and 8 for
// auth.
TEST(MFiInfoTest, UnknownIdsAreSteppedOverAndLongChunksKeepTheirFirst256Bytes) {
    Bytes longTitle(300, 'a');
    longTitle[255] = 'z';
    MFiWriter file;
    file.InfoText("xxxx", "skip me").Info("titl", longTitle).InfoText("auth", "me");
    const MFiInfo info = ReadInfo(file);
    ASSERT_NE(info.Find("titl"), nullptr);
    EXPECT_EQ(info.Find("titl")->length, 256u);
    EXPECT_EQ(info.Find("titl")->data[255], 'z');
    EXPECT_EQ(Text(info.Find("auth")), "me");
    EXPECT_EQ(info.parsedSize, 13 + 306 + 8);
}

// The offsets subtract 18, the size of the two chunks (10 for titl Tune and 8 for copy Me), so -8
// leaves only titl inside the length.
TEST(MFiInfoTest, ScanStopsAtTheInformationLengthAndReadsDataPastItFromTheImage) {
    MFiWriter file;
    file.InfoText("titl", "Tune").InfoText("copy", "Me");
    EXPECT_EQ(ReadInfo(file, -8).Find("copy"), nullptr);
    // A length that ends inside a chunk's data still reads the chunk whole.
    const MFiInfo cut = ReadInfo(file, 7 - 18);
    EXPECT_EQ(Text(cut.Find("titl")), "Tune");
    // A chunk is read when it starts before the length, so a length of 7 still yields the full
    // 10-byte titl.
    EXPECT_EQ(cut.parsedSize, 10);

    // A length of zero or below reads no chunk at all.
    for (std::int32_t length : {0, -1, -3}) {
        const MFiInfo none = ReadInfo(file, length - 18);
        EXPECT_EQ(none.Find("titl"), nullptr);
        EXPECT_EQ(none.parsedSize, 0);
    }
}

// Zero bytes read as empty 6-byte chunks with an unknown id. Scanning goes on while the running
// size is below the length, so the size overshoots to the end of the chunk that crosses it.
TEST(MFiInfoTest, AreaOfZerosOrPastTheImageEnds) {
    const Bytes zeros(64, 0);
    const MFiInfo info(View(zeros), 64);
    EXPECT_EQ(info.parsedSize, 66);  // eleven empty unknown chunks of 6 bytes
    const MFiInfo past(View(zeros).From(1000), 0xFFFF);
    EXPECT_EQ(past.parsedSize, 65538);  // 10,923 empty chunks of 6 bytes

    // After the last loaded chunk every byte reads as zero: empty chunks up to the length.
    const Bytes title{'t', 'i', 't', 'l', 0, 4, 'T', 'u', 'n', 'e'};
    const MFiInfo tail(View(title), 101);
    EXPECT_EQ(Text(tail.Find("titl")), "Tune");
    // The titl chunk takes 10 bytes, and 15 empty chunks then reach 100, still below 101, so a
    // 16th chunk is read.
    EXPECT_EQ(tail.parsedSize, 10 + 16 * 6);
}

// Voice type 4 gets titl, sorc, vers, copy and note chunks holding the given texts, with
// parsedSize 0. Type 254 adds code and exst and has no copy. vers reads 0100 for type 1 and 0300
// for type 32, and type 250 has no vers.
TEST(MFiInfoTest, DefaultSetsFollowTheVoiceType) {
    const MFiInfo four(4, "no title", "no copyright", 0);
    EXPECT_EQ(Text(four.Find("titl")), "no title");
    EXPECT_THAT(four.Find("sorc")->Bytes(), ElementsAre(0));
    EXPECT_EQ(Text(four.Find("vers")), "0200");
    EXPECT_EQ(Text(four.Find("copy")), "no copyright");
    EXPECT_THAT(four.Find("note")->Bytes(), ElementsAre(0, 1));
    for (const char* absent : {"code", "date", "prot", "exst", "supt", "auth"}) {
        EXPECT_EQ(four.Find(absent), nullptr) << absent;
    }
    EXPECT_EQ(four.parsedSize, 0);

    const MFiInfo cmid(254, "t", "c", 5);
    EXPECT_THAT(cmid.Find("code")->Bytes(), ElementsAre(0x80));
    EXPECT_THAT(cmid.Find("exst")->Bytes(), ElementsAre(0, 0));
    EXPECT_EQ(cmid.Find("copy"), nullptr);

    EXPECT_EQ(Text(MFiInfo(1, "t", "c", 0).Find("vers")), "0100");
    EXPECT_EQ(Text(MFiInfo(32, "t", "c", 0).Find("vers")), "0300");
    EXPECT_EQ(MFiInfo(1, "t", "c", 0).Find("note"), nullptr);
    EXPECT_EQ(MFiInfo(250, "t", "c", 0).Find("vers"), nullptr);
}

}  // namespace
}  // namespace zamrit
