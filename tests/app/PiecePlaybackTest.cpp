#include "app/playback/PiecePlayback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/playback/PlaybackHandoff.h"
#include "midiout/MusicPlayer.h"
#include "midiout/PlaybackFixture.h"
#include "support/MeasureFiles.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;
constexpr int kNoBar = PiecePlayback::kNoBar;

// The window's side of a playback on a manual clock with a recording device: the calls the
// player's threads post wait in a queue, with the time they were posted at, until the test
// thread, standing in for the window's thread, runs them.
class PiecePlaybackTest : public testing::PlaybackTest {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zamrit-piece-playback-" + std::to_string(::getpid()));
        std::vector<std::string> names;
        for (int bar = 1; bar <= 8; ++bar) names.push_back((folder_ / ("bar" + std::to_string(bar))).string());
        ASSERT_TRUE(testing::WriteMeasureFiles(folder_, names));
        paths_ = names;
    }
    void TearDown() override {
        playback_.Stop();
        fs::remove_all(folder_);
    }

    // The piece of the first `bars` measure files.
    ThrownPiece Piece(int bars) const {
        const std::vector<std::string> names(paths_.begin(), paths_.begin() + bars);
        return ThrownPiece::FromMeasures(names);
    }

    // Runs the posted calls until `done` holds; false after 20 s of real time without.
    bool ServeUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            std::vector<Posted> calls;
            {
                const std::lock_guard lock(mutex_);
                calls.swap(queue_);
            }
            for (Posted& posted : calls) {
                postedAt_ = posted.at;
                posted.call();
            }
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool ServeUntilIdle() {
        return ServeUntil([] { return MusicPlayer::Instance().IsIdle(); }) && ServeUntil([] { return true; });
    }
    int NoteOns() const {
        int count = 0;
        for (const std::string& message : device.Messages()) count += message.starts_with("9") ? 1 : 0;
        return count;
    }

    struct Posted {
        ClockTime at;
        std::function<void()> call;
    };

    // The test thread's own waits (Play waiting for the worker to take the piece) leave the
    // manual clock alone: moved by them, a busy machine would let the timer thread play bars
    // before Start has returned.
    testing::RealTimeWaits waits_;
    ScopedWaitHook realTimeWaits_{waits_};
    fs::path folder_;
    std::vector<std::string> paths_;
    std::mutex mutex_;
    std::vector<Posted> queue_;
    // Called on the posting thread before a call is queued.
    std::function<void()> beforePosting_;
    ClockTime postedAt_;
    std::vector<int> heard_;
    std::vector<ClockTime> heardPostedAt_;
    std::vector<ClockTime> allowedPostedAt_;
    int starts_ = 0;
    PiecePlayback playback_{PiecePlayback::Window{[this](std::function<void()> call) {
                                                      if (beforePosting_) beforePosting_();
                                                      const std::lock_guard lock(mutex_);
                                                      queue_.push_back({timers.Now(), std::move(call)});
                                                  },
                                                  [this](int bar) {
                                                      heard_.push_back(bar);
                                                      heardPostedAt_.push_back(postedAt_);
                                                  },
                                                  [this] { allowedPostedAt_.push_back(postedAt_); },
                                                  [this] { ++starts_; }}};
};

// The bars come in playing order, one report for each, and no bar once the piece is over;
// Play comes back once, the pause after the piece later, on the timer service's clock.
TEST_F(PiecePlaybackTest, ReportsEachBarInOrderAndAllowsPlayAfterThePause) {
    ASSERT_TRUE(playback_.Start(Piece(4)));
    EXPECT_EQ(starts_, 1);
    ASSERT_TRUE(ServeUntil([this] { return !allowedPostedAt_.empty() && MusicPlayer::Instance().IsIdle(); }));
    ASSERT_TRUE(ServeUntil([] { return true; }));

    EXPECT_EQ(heard_, (std::vector<int>{1, 2, 3, 4, kNoBar}));
    ASSERT_EQ(allowedPostedAt_.size(), 1u);
    EXPECT_EQ(allowedPostedAt_[0] - heardPostedAt_.back(), PiecePlayback::kPauseAfterPiece);
    EXPECT_EQ(NoteOns(), 4 * 9);
    EXPECT_EQ(PlaybackHandoff::Instance().TakeMelody(), nullptr);  // the completion freed it
    EXPECT_TRUE(reports.Lines().empty());
}

// What an earlier press reports after a new press has begun is ignored, the end of its piece
// and its Play coming back included: only the new press is heard.
TEST_F(PiecePlaybackTest, AnEarlierPressIsNotHeardOnceAnotherBegins) {
    ASSERT_TRUE(playback_.Start(Piece(4)));
    MusicPlayer::Instance().WaitUntilIdle();  // its every report on the way, none yet served
    ASSERT_TRUE(playback_.Start(Piece(2)));
    ASSERT_TRUE(ServeUntil([this] { return !allowedPostedAt_.empty() && MusicPlayer::Instance().IsIdle(); }));
    ASSERT_TRUE(ServeUntil([] { return true; }));

    EXPECT_EQ(heard_, (std::vector<int>{1, 2, kNoBar}));
    EXPECT_EQ(allowedPostedAt_.size(), 1u);
    EXPECT_EQ(starts_, 2);
}

// Stop ends the music at once and the press with it: the report of the bar that was already
// on its way to the window when Stop was pressed arrives after it and is ignored, so no bar
// stays marked with nothing playing; nor does Play come back from the stopped press.
TEST_F(PiecePlaybackTest, StopEndsThePressAndWhatItHadOnTheWayIsIgnored) {
    // The report of bar 3 waits on the timer thread until Stop has asked the player to stop.
    std::mutex gate;
    std::condition_variable opened;
    bool third = false;
    bool released = false;
    int posts = 0;
    beforePosting_ = [&] {
        std::unique_lock lock(gate);
        if (++posts != 3) return;
        third = true;
        opened.notify_all();
        opened.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    };
    class ReleaseOnWait final : public WaitHook {
    public:
        explicit ReleaseOnWait(std::function<void()> release) : release_(std::move(release)) {}
        void WaitFor(std::chrono::milliseconds) override {
            release_();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

    private:
        std::function<void()> release_;
    } releaseOnWait([&] {
        const std::lock_guard lock(gate);
        released = true;
        opened.notify_all();
    });

    ASSERT_TRUE(playback_.Start(Piece(8)));
    ASSERT_TRUE(ServeUntil([&] {
        const std::lock_guard lock(gate);
        return third;
    }));
    {
        const ScopedWaitHook waits(releaseOnWait);  // the player's stop is requested before the wait
        playback_.Stop();
    }
    EXPECT_TRUE(MusicPlayer::Instance().IsIdle());
    ASSERT_TRUE(ServeUntilIdle());

    EXPECT_EQ(heard_, (std::vector<int>{1, 2}));
    EXPECT_TRUE(allowedPostedAt_.empty());
    EXPECT_LT(NoteOns(), 3 * 9);  // the whole piece has 8 * 9
    const std::vector<std::string> messages = device.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(messages.end() - 2, messages.end()),
              (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(PlaybackHandoff::Instance().TakeMelody(), nullptr);
}

}  // namespace
}  // namespace zamrit
