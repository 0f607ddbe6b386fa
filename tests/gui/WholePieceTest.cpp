/*
 * Runs the full dialog with ZAMRIT_MIDI_OUT set to a log or WAV file under the temporary
 * directory. It clicks Play and checks what reached that file: a playback cut short by closing the
 * dialog, or a whole Dance rendered with sound. Each test sets the variable before StartDialog, so
 * the dialog is created with that output already chosen.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "app/gui/DiceGameDialog.h"
#include "app/playback/PlaybackHandoff.h"
#include "melody/MobileData.h"
#include "midiout/MusicPlayer.h"
#include "platform/gui/HelpViewer.h"
#include "support/FileReaders.h"
#include "support/RecordedReports.h"
#include "support/ScopedWorkingFolder.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;
using testing::ReadLines;
using testing::WavSamples;

// The game as it is run: in the build's folder of generated measure files.
class WholePieceTest : public ::testing::Test {
protected:
    // The name carries the process id, so parallel runs do not share a file; TearDown removes it.
    void SetUp() override { output_ = fs::temp_directory_path() / ("zamrit-whole-" + std::to_string(::getpid())); }
    void TearDown() override { fs::remove(output_); }

    void StartDialog() {
        dialog_ = std::make_unique<DiceGameDialog>(noHelp_, [] { return 2026u; });
        dialog_->show();
    }
    QPushButton& PlayButton() { return *qobject_cast<QPushButton*>(dialog_->Item(DiceGameDialog::kPlayId)); }

    // Keeps the measure folder as the working folder for the whole test, dialog creation included.
    testing::ScopedWorkingFolder inMeasures_{ZAMRIT_MEASURE_DIR};
    fs::path output_;
    HelpViewer noHelp_{{"/nonexistent-folder"}};
    std::unique_ptr<DiceGameDialog> dialog_;
};

// Counts note-ons in the log, where each line's status field starts after its first space. A line
// counts if that field begins with "9" and the line does not end in "00", a zero velocity, e.g. "x
// 90 3c 40" counts and "x 90 3c 00" does not.
int NoteOnCount(const std::vector<std::string>& lines) {
    int count = 0;
    for (const std::string& line : lines) {
        const auto status = line.find(' ') + 1;
        if (line.compare(status, 1, "9") == 0 && line.compare(line.size() - 2, 2, "00") != 0) ++count;
    }
    return count;
}

TEST_F(WholePieceTest, ClosingTheWindowDuringPlaybackStopsItAndClosesTheDevice) {
    setenv("ZAMRIT_MIDI_OUT", ("log:" + output_.string()).c_str(), 1);
    testing::RecordedReports reports;
    StartDialog();
    QTest::mouseClick(&PlayButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(MusicPlayer::Instance().HasPlayer() != 0, 10000);
    QTest::qWait(1000);  // a few bars in

    // IsIdle is checked right after this call, so the close must stop playback before reject
    // returns.
    dialog_->reject();  // what Escape and the close box do
    EXPECT_TRUE(MusicPlayer::Instance().IsIdle());
    const std::vector<std::string> lines = ReadLines(output_);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "close");
    EXPECT_GT(NoteOnCount(lines), 0);
    EXPECT_LT(NoteOnCount(lines), 100);  // a whole Dance has about 150 notes
    // Closing must leave no melody waiting to be handed off.
    EXPECT_EQ(PlaybackHandoff::Instance().TakeMelody(), nullptr);
    dialog_.reset();
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(WholePieceTest, AWholeThrownDancePlaysThroughThePlayButtonIntoAWavWithSound) {
    setenv("ZAMRIT_MIDI_OUT", ("wav:" + output_.string()).c_str(), 1);
    testing::RecordedReports reports;
    StartDialog();
    QTest::mouseClick(&PlayButton(), Qt::LeftButton);
    // Waits up to a minute for Play to be enabled again, then for the player to go idle before the
    // WAV is read.
    QTRY_VERIFY_WITH_TIMEOUT(PlayButton().isEnabled(), 60000);
    MusicPlayer::Instance().WaitUntilIdle();

    const std::vector<std::int16_t> samples = WavSamples(output_);
    // 24 bars of 2/4 at crotchet 132 last 21.8 s: at 44.1 kHz stereo, over 1.9 million samples.
    EXPECT_GT(samples.size(), 1'900'000u);
    int loudest = 0;
    // Widens to int before std::abs, so a sample of -32768 gives 32768 rather than overflowing.
    for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 1000);
    EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace
}  // namespace zamrit
