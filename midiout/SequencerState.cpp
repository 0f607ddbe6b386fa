/*
 * Holds the single process-wide playback state: the chain counter that timer callbacks compare
 * against, the open device, the sequence and the play position.
 */
#include "midiout/SequencerState.h"

namespace zamrit {

std::uint32_t SequencerState::BeginChain(MidiF0Data& sequence) {
    // A stop asked for from here on (while the device opens, during the pre-roll) holds for
    // this chain.
    const std::uint32_t chain = ++chain_;
    stopRequested_ = 0;
    currentSequence_ = &sequence;
    return chain;
}

void SequencerState::StartRunning() {
    completionCalled_ = 0;
    tempoBpm_ = kStartTempoBpm;
    playing_ = 1;
    currentIndex_ = 0;
}

MidiControler* SequencerState::OpenDevice(std::unique_ptr<MidiControler> device) {
    device_ = std::move(device);
    // A device that failed to open is closed and dropped, and both pointers are cleared, so the
    // caller gets nullptr.
    if (!device_->IsOpen()) {
        device_->Close();
        device_.reset();
        currentDevice_ = nullptr;
        return nullptr;
    }
    currentDevice_ = device_.get();
    return device_.get();
}

void SequencerState::CloseDevice() {
    if (device_ == nullptr) return;
    // The plain pointer is cleared before the device is closed and freed.
    currentDevice_ = nullptr;
    device_->Close();
    device_.reset();
}

void SequencerState::CountTicksFrom(std::int32_t initialTicks, std::int32_t endTick) {
    elapsedTicks_ = initialTicks;
    endTick_ = endTick;
}

SequencerState& Sequencer() {
    static SequencerState state;
    return state;
}

}  // namespace zamrit
