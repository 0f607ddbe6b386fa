#pragma once

#include "platform/ManualClock.h"
#include "platform/TimerService.h"

namespace zamrit::testing {

// A timer service on a manual clock, installed while this object lives: a playback's own
// waits move the clock, so the music plays as fast as the machine goes, and the outputs time
// it on that clock. Whatever plays must be over before this object goes.
class ScopedManualClock {
public:
    ScopedManualClock() = default;
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    TimerService& Timers() { return timers_; }

private:
    ManualClock clock_;
    TimerService timers_{clock_};
    ScopedTimerService installed_{timers_};
};

}  // namespace zamrit::testing
