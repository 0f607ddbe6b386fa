#include "platform/GuiWaitHook.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/TimerService.h"

namespace zamrit {

void GuiWaitHook::WaitFor(std::chrono::milliseconds duration) {
    // The deadline and the slices are on the timer service's clock, so that on a manual clock
    // the wait lasts its time there.
    TimerService& timers = CurrentTimerService();
    const ClockTime deadline = timers.Now() + duration;
    constexpr ClockDuration kSlice = std::chrono::milliseconds(5);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const ClockTime now = timers.Now();
        if (now >= deadline) return;
        timers.Sleep(std::min(deadline - now, kSlice));
    }
}

}  // namespace zamrit
