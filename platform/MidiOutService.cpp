/*
 * Picks the MIDI output service: the one installed last, or the system outputs when none is;
 * ScopedMidiOutService installs one for its lifetime, so nested scopes must end in reverse order.
 */
#include "platform/MidiOutService.h"

#include <atomic>

#include "platform/SystemMidiOutService.h"

namespace zamrit {
namespace {

std::atomic<MidiOutService*> installedService{nullptr};

}  // namespace

SystemMidiOutService& SystemMidiOutputs() {
    static SystemMidiOutService service;
    return service;
}

void InstallMidiOutService(MidiOutService* service) { installedService.store(service); }

MidiOutService& CurrentMidiOutService() {
    MidiOutService* service = installedService.load();
    return service != nullptr ? *service : SystemMidiOutputs();
}

// The raw installed pointer is kept, not the current service, so that a null restores the fallback
// to the system outputs.
ScopedMidiOutService::ScopedMidiOutService(MidiOutService& service) : previous_(installedService.load()) {
    InstallMidiOutService(&service);
}

ScopedMidiOutService::~ScopedMidiOutService() { InstallMidiOutService(previous_); }

}  // namespace zamrit
