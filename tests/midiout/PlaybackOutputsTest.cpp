// A short piece played end to end on the real outputs of the mapper setting: the log and the
// built-in synthesizer writing a WAV file, on a manual clock.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaybackFixture.h"
#include "midiout/MusicPlayer.h"
#include "platform/WaitHook.h"
#include "platform/outputs/ScopedMidiOutService.h"
#include "platform/outputs/SystemMidiOutService.h"
#include "platform/outputs/synth/FluidSynthEngine.h"

namespace zamrit {
namespace {

using namespace testing;

// Gives each process and each test its own file name in the temp folder, so runs side by side
// never share a file and neither do the two tests here.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Notes 60 on channel 0 and 64 on channel 1 start at tick 0 and stop at tick 96, where note 67
// starts and plays 96 more ticks. The log expects the note-on of 67, given no velocity, to come
// out with velocity 0x64.
std::unique_ptr<MidiF0Data> TwoNotes() {
    return ReadySequence(Events(Tempo(0, 500000), Program(0, 0), Control(0, 0, 7, 110), NoteOn(0, 60, 110),
                                NoteOn(0, 64, 100, 1), NoteOff(96, 60), NoteOff(0, 64, 1), NoteOn(0, 67),
                                NoteOff(96, 67), EndOfTrack(0)));
}

// Play must return 1, and then the call blocks until the player is idle, so the output is written
// and closed before the test reads it. An ASSERT here only leaves this helper; the calling test
// still goes on.
void PlayToTheEnd(std::unique_ptr<MidiF0Data> sequence) {
    // Half a second of the notes' release is heard before the device is reset.
    ASSERT_EQ(MusicPlayer::Play(std::move(sequence),
                                [] {
                                    SleepMilliseconds(500);
                                    return 0;
                                }),
              1);
    MusicPlayer::Instance().WaitUntilIdle();
}

// Members are built in declaration order: the timer service needs the clock, and the installed
// scope needs the timer service. They are torn down in reverse, so the installation is undone
// before the services it points at go. RecordedReports gathers any report made during the test.
class PlaybackOutputsTest : public ::testing::Test {
protected:
    ManualClock clock;
    TimerService timers{clock};
    ScopedTimerService installedTimers{timers};
    RecordedReports reports;
    RealTimeWaits waits;
    ScopedWaitHook quickWaits{waits};
};

TEST_F(PlaybackOutputsTest, LogOutputHoldsTheRightBytesInTheRightOrder) {
    const auto path = TempPath("zamrit-play-log");
    // The "log:" prefix picks the text log output, written at the given path.
    SystemMidiOutService service("log:" + path.string());
    ScopedMidiOutService installed(service);
    PlayToTheEnd(TwoNotes());

    std::ifstream log(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // Pre-roll 50 ms apart (tempo, program, volume), the timer 5 ms later, then 96 ticks
    // (500 ms) per quarter.
    const std::vector<std::string> expected{"0 F0 7E 7F 09 01 F7", "50000 C0 00",     "100000 B0 07 6E",
                                            "155000 90 3C 6E",     "155000 91 40 64", "655000 80 3C 00",
                                            "655000 81 40 00",     "655000 90 43 64", "1155000 80 43 00"};
    // Two lines beyond the expected ones are needed for the reset and close entries checked at the
    // end.
    ASSERT_GE(lines.size(), expected.size() + 2);
    // The first column counts microseconds from the start, so 50000 is 50 ms. Note-offs are
    // written as 0x8n with velocity 00.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_NE(lines[lines.size() - 2].find(" reset"), std::string::npos);
    EXPECT_NE(lines.back().find(" close"), std::string::npos);
    EXPECT_TRUE(reports.Lines().empty());
    std::filesystem::remove(path);
}

TEST_F(PlaybackOutputsTest, WavOutputHoldsSoundWhereTheNotesPlay) {
    // Without a SoundFont the synthesizer has nothing to sound with, so the test is skipped
    // instead of failing.
    if (FluidSynthEngine::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const auto path = TempPath("zamrit-play-wav");
    SystemMidiOutService service("wav:" + path.string());
    ScopedMidiOutService installed(service);
    PlayToTheEnd(TwoNotes());

    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The first 44 bytes are taken as the WAV header, and everything after them is read as 16-bit
    // samples.
    ASSERT_GT(bytes.size(), 44u);
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    // Stereo at 44100 Hz: the notes sound from 155 ms to past 1155 ms; before them, silence.
    const auto rms = [&](double fromSeconds, double toSeconds) {
        // Seconds become sample indices through frames of two channels. For example, 0.2 s is
        // frame 8820, which is index 17640 in the interleaved data.
        const auto from = static_cast<std::size_t>(fromSeconds * 44100) * 2;
        // The end is clamped to the samples there are, and an empty or reversed range gives an RMS
        // of 0.
        const auto to = std::min(samples.size(), static_cast<std::size_t>(toSeconds * 44100) * 2);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
    };
    // The file must run at least 1.6 s, past the last note-off at 1155 ms and its release.
    EXPECT_GE(samples.size(), static_cast<std::size_t>(1.6 * 44100) * 2);
    // An RMS under 1 allows only near-silence before the first note at 155 ms, while inside the
    // notes at least 300 is required.
    EXPECT_LT(rms(0.0, 0.15), 1.0);
    EXPECT_GT(rms(0.2, 1.1), 300.0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zamrit
