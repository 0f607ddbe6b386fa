#include <chrono>

#include <gtest/gtest.h>
#include <QObject>

#include "platform/TimerService.h"
#include "platform/gui/GuiWaitHook.h"

namespace zamrit {
namespace {

using namespace std::chrono_literals;

// On a manual clock the wait lasts its time on that clock, not on the system's, and serves the
// calls queued to the thread meanwhile.
TEST(GuiWaitHookTest, WaitsItsTimeOnTheTimerServicesClockServingQueuedCalls) {
    ManualClock clock;
    TimerService timers(clock);
    ScopedTimerService installed(timers);
    QObject window;
    bool served = false;
    QMetaObject::invokeMethod(
        &window, [&served] { served = true; }, Qt::QueuedConnection);

    GuiWaitHook hook;
    hook.WaitFor(250ms);
    EXPECT_TRUE(served);
    EXPECT_EQ(timers.Now().time_since_epoch(), std::chrono::duration_cast<ClockDuration>(250ms));
}

}  // namespace
}  // namespace zamrit
