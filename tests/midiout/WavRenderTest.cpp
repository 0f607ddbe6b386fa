// A render into a WAV file: its progress, its end, and what a stop leaves in the file's place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaybackFixture.h"
#include "midiout/WavRender.h"
#include "platform/outputs/synth/FluidSynthEngine.h"
#include "support/FileReaders.h"

namespace zamrit {
namespace {

using namespace testing;

// Four quarter notes of 96 ticks each at 500000 µs per quarter, which makes two seconds of notes.
std::unique_ptr<MidiF0Data> FourQuarters() {
    return ReadySequence(Events(Tempo(0, 500000), Program(0, 0), NoteOn(0, 60), NoteOff(96, 60), NoteOn(0, 64),
                                NoteOff(96, 64), NoteOn(0, 67), NoteOff(96, 67), NoteOn(0, 72), NoteOff(96, 72),
                                EndOfTrack(0)));
}

class WavRenderTest : public ::testing::Test {
protected:
    // The placeholder text lets each test tell whether the render replaced the file or left it as
    // it was.
    void SetUp() override {
        if (FluidSynthEngine::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
        path_ = std::filesystem::temp_directory_path() / ("zamrit-render-" + std::to_string(::getpid()) + ".wav");
        std::ofstream(path_) << "the old file";
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // Reads the whole file into one string.
    std::string Contents() const {
        std::ifstream in(path_);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path_;
    RecordedReports reports_;
};

TEST_F(WavRenderTest, APieceRenderedToItsEndReplacesTheFileWithItsSoundAndItsTail) {
    std::vector<double> progress;
    const WavRender::Result result =
        WavRender(path_.string(), WavRender::OnStop::KeepTheOldFile).Run(FourQuarters(), 0, [&](double done) {
            progress.push_back(done);
            return false;
        });
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.soundFont.empty());
    // Pre-roll, four quarters of half a second and the 2 s tail.
    EXPECT_GE(result.seconds, 4.0);
    EXPECT_LT(result.seconds, 4.5);
    ASSERT_FALSE(progress.empty());
    // Progress may repeat a value but never goes back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(progress.back(), 1.0);
    const std::vector<std::int16_t> samples = WavSamples(path_);
    // With two interleaved channels at 44100 Hz, count / 2 / 44100 gives seconds. That must match
    // the reported length within 50 ms.
    EXPECT_NEAR(samples.size() / 2 / 44100.0, result.seconds, 0.05);
    EXPECT_TRUE(reports_.Lines().empty());
}

// A stop asked at the first poll: the render ends early, and the file's place holds what the
// caller chose.
TEST_F(WavRenderTest, AStoppedRenderLeavesTheOldFileOrWhatWasRenderedAsAsked) {
    for (const auto onStop : {WavRender::OnStop::KeepTheOldFile, WavRender::OnStop::KeepWhatWasRendered}) {
        // Each round starts again from the placeholder, since the other mode may have replaced it.
        std::ofstream(path_) << "the old file";
        const WavRender::Result result =
            WavRender(path_.string(), onStop).Run(FourQuarters(), 0, [](double) { return true; });
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(result.stopped);
        if (onStop == WavRender::OnStop::KeepTheOldFile) {
            EXPECT_FALSE(result.written);
            EXPECT_EQ(Contents(), "the old file");
        } else {
            EXPECT_TRUE(result.written);
            // What was rendered before the stop is written as a WAV file, so it starts with RIFF
            // and is shorter than a full render.
            EXPECT_EQ(Contents().substr(0, 4), "RIFF");
            EXPECT_LT(result.seconds, 4.0);
        }
    }
    EXPECT_TRUE(reports_.Lines().empty());
}

}  // namespace
}  // namespace zamrit
