/*
 * Installs OnStopSignal for the three signals of kSignals while a StopSignals lives, and restores
 * the previous handlers when it is destroyed. The first signal received is kept in a process-wide
 * atomic that every instance reads.
 */
#include "cli/StopSignals.h"

#include <atomic>

namespace zamrit {
namespace {

// This atomic is shared by all instances, and each constructor resets it to 0.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler sets it");

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    // The exchange succeeds only while the value is 0, so the first signal is kept and later ones
    // are dropped.
    received.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], nullptr, &previous_[i]);
        // A SIGHUP that was ignored on entry, as under nohup, stays ignored.
        if (kSignals[i] == SIGHUP && previous_[i].sa_handler == SIG_IGN) continue;
        sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int StopSignals::Received() const { return received.load(); }

// Follows the shell convention. For example, SIGTERM (15) gives 143.
int StopSignals::ExitStatus() const { return 128 + Received(); }

std::string StopSignals::Name() const {
    switch (Received()) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "";
    }
}

}  // namespace zamrit
