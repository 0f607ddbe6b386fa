#include "platform/gui/GuiWaitHook.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/TimerService.h"

namespace zamrit {

void GuiWaitHook::WaitFor(std::chrono::milliseconds duration) {
    // The wait lasts its time on the timer service's clock (on a manual clock, its time there);
    // the window's events are served before each slice of it.
    TimerService& timers = CurrentTimerService();
    timers.SleepUntil(
        timers.Now() + duration,
        [] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return false;
        },
        std::chrono::milliseconds(5));
}

}  // namespace zamrit
