#pragma once

#include "platform/MidiOutService.h"

namespace zamrit {

// The process-wide service: the system's outputs until another is installed.
void InstallMidiOutService(MidiOutService* service);
MidiOutService& CurrentMidiOutService();

// Installs a service for the lifetime of this object and restores the previous one.
class ScopedMidiOutService {
public:
    explicit ScopedMidiOutService(MidiOutService& service);
    ScopedMidiOutService(const ScopedMidiOutService&) = delete;
    ScopedMidiOutService& operator=(const ScopedMidiOutService&) = delete;
    ~ScopedMidiOutService();

private:
    MidiOutService* previous_;
};

}  // namespace zamrit
