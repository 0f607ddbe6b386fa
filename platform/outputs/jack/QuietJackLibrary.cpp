/*
 * Installs a no-op handler for libjack's error and info messages, once per process however many
 * callers reach it.
 */
#include "platform/outputs/jack/QuietJackLibrary.h"

#include <jack/jack.h>

#include <mutex>

namespace zamrit {
namespace {

extern "C" void IgnoreJackMessage(const char*) {}

}  // namespace

void QuietJackLibrary() {
    static std::once_flag quieted;
    std::call_once(quieted, [] {
        jack_set_error_function(&IgnoreJackMessage);
        jack_set_info_function(&IgnoreJackMessage);
    });
}

}  // namespace zamrit
