/*
 * Checks the lines the error reporters show: a four-letter tag, the code as eight upper-case hex
 * digits, a space, then the code's text or the reporter's fallback text. RecordedReports captures
 * every line shown while it lives and gives the earlier capture back when it ends, so each case
 * opens its own recorder to see only its own lines. The once-only MobileTrackData warning and the
 * CallBackPlayer error keep state between calls, so their cases reset that state first.
 */
#include "melody/core/ErrorReporting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "melody/MobileData.h"
#include "melody/MobileTrackData.h"
#include "melody/core/MusicEvent.h"
#include "support/RecordedReports.h"

namespace zamrit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordedReports;

// One row: the reporter under test, the code handed to it and the single line it must show.
struct ReportCase {
    std::function<void(ErrorCode)> reporter;
    ErrorCode code;
    const char* line;
};

TEST(ErrorReportingTest, EachReporterFormatsTagCodeAndTextOrItsFallback) {
    // Codes without a text of their own take the reporter's fallback: 0x01000012 reads "General
    // Error", and the unknown MusicEvent code 0x00000001 reads the MusicEvent fallback.
    const ReportCase cases[] = {
        {ReportGeneralError, 0x01000007, "GENE01000007 Cant open file!"},
        {ReportGeneralError, 0x01000003, "GENE01000003 General Error"},
        {ReportGeneralError, 0x01000012, "GENE01000012 General Error"},
        {ReportGeneralError, 0x0100000E, "GENE0100000E Time sign is invalid!"},
        {MobileData::ReportError, 0x05000005,
         "MBDT05000005 The number of chanel exceeds the number that can be played!"},
        {MobileData::ReportError, 0x20000002, "MBDT20000002 Error occured in MobileData!"},
        {MusicEvent::ReportError, 0x06000002, "MUEV06000002 Error occured in event data!"},
        {MusicEvent::ReportError, 0x00000001, "MUEV00000001 Error occured in MusicEvent!"},
        {MobileTrackData::ReportError, 0x0C000008, "MBTK0C000008 Can not add data!"},
        // The once-only code given to the ordinary reporter shows the fallback text.
        {MobileTrackData::ReportError, 0x0C000004, "MBTK0C000004 Error occured in MobileTrackData!"},
    };
    for (const ReportCase& c : cases) {
        // A new recorder for each case, so ElementsAre sees only the one line from this reporter
        // call.
        RecordedReports reports;
        c.reporter(c.code);
        EXPECT_THAT(reports.Lines(), ElementsAre(c.line));
    }
}

TEST(ErrorReportingTest, OnceOnlyWarningIsShownOnceUntilClearedByCodeZeroOrAConstruction) {
    // The once-only state lives for the whole process, so an earlier test may have shown the
    // warning already; code 0 clears it before recording starts.
    MobileTrackData::ReportOnce(0);  // clears what an earlier test may have shown
    RecordedReports reports;
    const std::string warning = "MBTK0C000004 構成上、再生されないボイスがあります。";

    MobileTrackData::ReportOnce(0x0C000004);
    // The repeated call is suppressed, leaving one line.
    MobileTrackData::ReportOnce(0x0C000004);
    EXPECT_THAT(reports.Lines(), ElementsAre(warning));

    MobileTrackData::ReportOnce(0);
    // After code 0 clears the state, the warning shows again, making two lines.
    MobileTrackData::ReportOnce(0x0C000004);
    EXPECT_EQ(reports.Lines().size(), 2u);

    // Constructing a MobileTrackData clears the state too: the next call adds a third line and the
    // one after it is suppressed.
    MobileTrackData track(0x60000);
    MobileTrackData::ReportOnce(0x0C000004);
    MobileTrackData::ReportOnce(0x0C000004);
    EXPECT_THAT(reports.Lines(), ElementsAre(warning, warning, warning));
}

TEST(ErrorReportingTest, CallBackPlayerErrorIsShownOncePerProcess) {
    // Clears the per-process flag; otherwise a call from an earlier test would leave nothing to
    // record.
    ResetCallBackPlayerErrorForTesting();
    RecordedReports reports;
    for (int i = 0; i < 3; ++i) ReportCallBackPlayerError();
    EXPECT_THAT(reports.Lines(), ElementsAre("CallBackPlayer Error!"));
}

TEST(ErrorReportingTest, ScopedSinkRestoresThePreviousSink) {
    RecordedReports outer;
    {
        // While alive, the inner recorder takes every line; once it ends, the outer one records
        // again.
        RecordedReports inner;
        ShowErrorMessage("inner");
        EXPECT_THAT(inner.Lines(), ElementsAre("inner"));
    }
    ShowErrorMessage("outer");
    EXPECT_THAT(outer.Lines(), ElementsAre("outer"));
}

TEST(ErrorReportingTest, CodeIsPrintedAsEightUpperCaseHexDigits) {
    // 0xAB is padded to 000000AB. The tag is joined with no separator and the text follows one
    // space, so an empty text still leaves the trailing space.
    EXPECT_EQ(FormatReportLine("MFHD", 0xAB, "x"), "MFHD000000AB x");
    EXPECT_EQ(FormatReportLine("MDSS", 0xFFFFFFFF, ""), "MDSSFFFFFFFF ");
}

}  // namespace
}  // namespace zamrit
