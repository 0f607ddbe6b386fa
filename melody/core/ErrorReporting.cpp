/*
 * Builds report lines and shows them. Codes of the general module go through a ModuleReporter over
 * a fixed text table. Every line, from any module, ends in ShowErrorMessage, which notes it with
 * the thread watch before the sink shows it.
 */
#include "melody/core/ErrorReporting.h"

#include <array>
#include <atomic>
#include <cstdio>

#include "melody/core/ModuleReporter.h"
#include "platform/MessageSink.h"
#include "platform/ThreadReportWatch.h"

namespace zamrit {
namespace {

// There are ten rows, and kTempoTooFast has none, so it shows the fallback text "General Error".
constexpr std::array<ErrorText, 10> kGeneralTexts{{
    {kNeedsMoreMemory, "Needs more memory!"},
    {kQuitAndRestart, "Quit and restart!"},
    {kCanNotFindFile, "Cant find file!"},
    {kSixteenDigitError, "16 digit error"},
    {kCanNotOpenFile, "Cant open file!"},
    {kFileTooLarge, "data size is too large!"},
    {kWrongParameter, "parameter is wrong"},
    {kNoCurrentDirectory, "Can not get current directory"},
    {kWrongFileSize, "file size error!"},
    {kInvalidTimeSign, "Time sign is invalid!"},
}};

constexpr ModuleReporter kGeneralReporter{"GENE", kGeneralTexts, "General Error"};

std::atomic<int> callBackPlayerReports{0};

}  // namespace

std::string FormatReportLine(std::string_view tag, ErrorCode code, std::string_view text) {
    std::array<char, 16> hex{};
    // Writes eight upper-case hex digits and a blank, so 0x01000007 gives "01000007 ". The 16-char
    // buffer leaves room for the terminator, and the reserve of 9 below matches this part.
    std::snprintf(hex.data(), hex.size(), "%08X ", static_cast<unsigned>(code));
    std::string line;
    line.reserve(tag.size() + 9 + text.size());
    line.append(tag).append(hex.data()).append(text);
    return line;
}

void ShowErrorMessage(const std::string& text) {
    ThreadReportWatch::Note(text);
    CurrentMessageSink().Show(text);
}

void ReportGeneralError(ErrorCode code) { kGeneralReporter.Report(code); }

void ReportCallBackPlayerError() {
    // fetch_add returns the old count, so only the first caller in the process sees 0 and shows
    // the line, even when callers race.
    if (callBackPlayerReports.fetch_add(1) == 0) ShowErrorMessage("CallBackPlayer Error!");
}

void ResetCallBackPlayerErrorForTesting() { callBackPlayerReports = 0; }

}  // namespace zamrit
