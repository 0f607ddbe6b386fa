/*
 * Keeps one process-wide pointer to the installed MIDI output service. While that pointer is null,
 * CurrentMidiOutService falls back to the system's outputs. ScopedMidiOutService puts back
 * whatever pointer was installed before it, so nested scopes must end in reverse order.
 */
#include "platform/outputs/ScopedMidiOutService.h"

#include <atomic>

#include "platform/outputs/SystemMidiOutService.h"

namespace zamrit {
namespace {

std::atomic<MidiOutService*> installedService{nullptr};

}  // namespace

void InstallMidiOutService(MidiOutService* service) { installedService.store(service); }

MidiOutService& CurrentMidiOutService() {
    MidiOutService* service = installedService.load();
    return service != nullptr ? *service : SystemMidiOutputs();
}

ScopedMidiOutService::ScopedMidiOutService(MidiOutService& service) : previous_(installedService.load()) {
    InstallMidiOutService(&service);
}

ScopedMidiOutService::~ScopedMidiOutService() { InstallMidiOutService(previous_); }

}  // namespace zamrit
