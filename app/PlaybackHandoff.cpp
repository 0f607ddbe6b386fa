/*
 * Keeps the single handoff shared by the Play button and the player's completion function, and
 * runs that completion: it drops the melody, pauses on the timer service, then enables Play again
 * through a queued call.
 */
#include "app/PlaybackHandoff.h"

#include <QMetaObject>
#include <QPushButton>

#include "melody/MobileData.h"
#include "platform/TimerService.h"

namespace zamrit {

PlaybackHandoff& PlaybackHandoff::Instance() {
    static PlaybackHandoff handoff;
    return handoff;
}

void PlaybackHandoff::SetMelody(std::unique_ptr<MobileData> melody) {
    // The atomic exchange means a completion running at the same moment takes either the old
    // melody or the new one, and each is owned by exactly one side.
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

int OnPlayFinished() {
    PlaybackHandoff& handoff = PlaybackHandoff::Instance();
    handoff.TakeMelody().reset();
    handoff.PauseBeforeEnabling(std::chrono::milliseconds(2000));
    // The button is only changed inside the queued call, so setEnabled runs in the button's own
    // event loop and not on the worker thread.
    if (QPushButton* button = handoff.thePlayButton.load()) {
        QMetaObject::invokeMethod(
            button, [button] { button->setEnabled(true); }, Qt::QueuedConnection);
    }
    return 0;
}

}  // namespace zamrit
