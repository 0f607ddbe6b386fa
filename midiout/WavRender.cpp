/*
 * Renders a sequence to a WAV file. For the length of Run, a manual clock backs the timer service,
 * a WAV render service is the MIDI output, and a wait hook serves the calling thread. Run then
 * starts the MusicPlayer and polls it until it is idle. The player's completion callback marks the
 * piece finished and holds its tail, and its event callback stores the elapsed ticks that the loop
 * turns into progress. The render service decides whether the file is kept through a predicate
 * that reads the completed and stopped flags when it needs them.
 */
#include "midiout/WavRender.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "midiout/MusicPlayer.h"
#include "midiseq/MidiF0Data.h"
#include "platform/ManualClock.h"
#include "platform/TimerService.h"
#include "platform/WaitHook.h"
#include "platform/outputs/ScopedMidiOutService.h"
#include "platform/outputs/wav/WavRenderService.h"

namespace zamrit {
namespace {

constexpr std::uint32_t kPollMs = 10;

// The calling thread's waits let real time pass and leave the render's clock alone: only the
// player's own waits move it, so the piece is rendered as fast as the synthesizer goes.
class RealTimeWaits final : public WaitHook {
public:
    // The duration asked for is ignored: every wait is a real sleep of one millisecond, so the
    // caller's loop keeps turning while the render clock stands still.
    void WaitFor(std::chrono::milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

// The piece's length in ticks is the trimmed silent front plus every delta of the track, summed in
// 64 bits. For example, 960 trimmed ticks and deltas 0, 480 and 480 give 1920.
std::int64_t TotalTicks(const MidiF0Data& sequence, std::int32_t trimmedTicks) {
    std::int64_t total = trimmedTicks;
    for (const auto& event : sequence.track->Events()) total += event.delta;
    return total;
}

}  // namespace

WavRender::WavRender(std::string path, OnStop onStop, WaitHook* waits)
    : path_(std::move(path)), onStop_(onStop), waits_(waits) {}

WavRender::Result WavRender::Run(std::unique_ptr<MidiF0Data> sequence, std::int32_t trimmedTicks,
                                 const Poll& poll) const {
    Result result;
    // A null sequence gets the default Result: not completed, not stopped, not written and 0
    // seconds.
    if (sequence == nullptr) return result;
    const std::int64_t totalTicks = TotalTicks(*sequence, trimmedTicks);
    // These flags are atomic because the player's callbacks and the render service's predicate
    // touch them as well as this loop.
    std::atomic<std::int64_t> reached{0};
    std::atomic<bool> completed{false};
    std::atomic<bool> stopped{false};

    ManualClock clock;
    TimerService timers(clock);
    ScopedTimerService renderClock(timers);
    // With KeepWhatWasRendered every render is kept. With KeepTheOldFile only a render that
    // reached its end without the poll stopping it is kept.
    WavRenderService service(path_, [this, &completed, &stopped] {
        return onStop_ == OnStop::KeepWhatWasRendered || (completed && !stopped);
    });
    ScopedMidiOutService renderOutput(service);
    RealTimeWaits realTime;
    ScopedWaitHook callerWaits(waits_ != nullptr ? *waits_ : realTime);

    MusicPlayer::Play(
        std::move(sequence),
        [&completed] {
            completed = true;
            // The tail is waited out inside the completion callback, before the callback returns
            // 0.
            SleepMilliseconds(kTailMs);
            return 0;
        },
        [&reached](std::int32_t, std::int32_t elapsedTicks, const MusicEvent&) { reached = elapsedTicks; },
        trimmedTicks);
    MusicPlayer& player = MusicPlayer::Instance();
    while (!player.IsIdle()) {
        // With 960 of 1920 ticks reached, the share is 0.5. It is capped at 1, and it stays 0 for
        // a piece of no ticks.
        const double done = totalTicks > 0 ? std::min(1.0, static_cast<double>(reached) / totalTicks) : 0.0;
        // The poll is asked only until it first returns true, so a stop is requested at most once.
        if (!stopped && poll && poll(done)) {
            stopped = true;
            player.RequestStop();
        }
        SleepMilliseconds(kPollMs);
    }
    // The loop has seen the player idle; this waits for the player's own end before the service
    // and the clock are read.
    player.WaitUntilIdle();

    result.completed = completed;
    result.stopped = stopped;
    result.written = service.Written();
    // The manual clock moves only with the player's waits, so its time since its epoch is the
    // rendered length.
    result.seconds = std::chrono::duration<double>(clock.Now().time_since_epoch()).count();
    result.soundFont = service.SoundFont();
    return result;
}

}  // namespace zamrit
