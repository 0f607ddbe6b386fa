/*
 * Keeps one process-wide handoff. The melody passes between threads through atomic exchanges, and
 * the pause sleeps on the timer service until it ends or closing is set.
 */
#include "app/playback/PlaybackHandoff.h"

#include "melody/MobileData.h"
#include "platform/TimerService.h"

namespace zamrit {

PlaybackHandoff& PlaybackHandoff::Instance() {
    static PlaybackHandoff handoff;
    return handoff;
}

void PlaybackHandoff::SetMelody(std::unique_ptr<MobileData> melody) {
    // The melody exchanged out is destroyed when `previous` goes out of scope.
    std::unique_ptr<MobileData> previous(theMelody_.exchange(melody.release()));
}

std::unique_ptr<MobileData> PlaybackHandoff::TakeMelody() {
    return std::unique_ptr<MobileData>(theMelody_.exchange(nullptr));
}

void PlaybackHandoff::PauseBeforeEnabling(std::chrono::milliseconds pause) {
    TimerService& timers = CurrentTimerService();
    timers.SleepUntil(timers.Now() + pause, [this] { return closing_.load(); });
}

void PlaybackHandoff::SetClosing(bool closing) { closing_ = closing; }

}  // namespace zamrit
