#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "midiout/MidiControler.h"

namespace zamrit {

class MidiF0Data;

// The state of the one playback of the process, shared by the play thread that starts and
// stops it (MusicPlayer's worker), the timer thread that runs its chain of firings and the
// request thread that may ask it to stop. Each value is written by the sides named beside it
// and read by the others; every access is sequentially consistent.
class SequencerState {
public:
    static constexpr std::int32_t kStartTempoBpm = 240;

    // The chain of firings. A new chain starts for each playback on `sequence`, with no stop
    // asked for yet; the number it returns is the one its firings carry.
    std::uint32_t BeginChain(MidiF0Data& sequence);
    // The device opened, the chain runs from index 0 at the starting tempo.
    void StartRunning();
    // The playback is over: nothing more runs on the timer thread for it.
    void EndChain() { playing_ = 0; }
    // A firing still armed for the chain finds another number and does nothing.
    void AbandonChain() { ++chain_; }
    std::uint32_t CurrentChain() const { return chain_; }
    bool IsCurrentChain(std::uint32_t chain) const { return chain_ == chain; }
    bool Playing() const { return playing_ != 0; }

    void RequestStop() { stopRequested_ = 1; }
    bool StopRequested() const { return stopRequested_ != 0; }

    // Takes the device that was opened for the playback: returns it when it is open, else
    // closes and deletes it and returns nullptr.
    MidiControler* OpenDevice(std::unique_ptr<MidiControler> device);
    // Resets, closes and deletes the playback's device, if any.
    void CloseDevice();
    MidiControler* Device() const { return currentDevice_; }

    // Progress through the sequence.
    MidiF0Data* CurrentSequence() const { return currentSequence_; }
    std::int32_t CurrentIndex() const { return currentIndex_; }
    void MoveTo(std::int32_t index) { currentIndex_ = index; }
    // Moves to the next event and returns its index.
    std::int32_t Advance() { return ++currentIndex_; }
    // The observed tick count starts at `initialTicks` and the playback ends at `endTick`.
    void CountTicksFrom(std::int32_t initialTicks, std::int32_t endTick);
    // Returns the ticks elapsed with `ticks` more.
    std::int32_t AddElapsedTicks(std::int32_t ticks) { return elapsedTicks_ += ticks; }
    std::int32_t ElapsedTicks() const { return elapsedTicks_; }
    std::int32_t EndTick() const { return endTick_; }

    void SetTempoBpm(std::int32_t bpm) { tempoBpm_ = bpm; }
    std::int32_t TempoBpm() const { return tempoBpm_; }
    void SetTickPeriodMs(std::int32_t periodMs) { tickPeriodMs_ = periodMs; }
    std::int32_t TickPeriodMs() const { return tickPeriodMs_; }
    // The timer period raised for the playback, to be ended after it; taking it leaves none.
    void KeepRaisedPeriod(std::int32_t periodMs) { raisedPeriodMs_ = periodMs; }
    std::int32_t TakeRaisedPeriod() { return raisedPeriodMs_.exchange(0); }

    // The end tick called the completion function.
    void MarkCompletionCalled() { completionCalled_ = 1; }
    bool CompletionCalled() const { return completionCalled_ != 0; }

private:
    std::atomic<MidiF0Data*> currentSequence_{nullptr};   // play thread
    std::atomic<std::int32_t> currentIndex_{0};           // play thread, then timer thread
    std::unique_ptr<MidiControler> device_;               // play thread only (owned)
    std::atomic<MidiControler*> currentDevice_{nullptr};  // play thread
    std::atomic<std::int32_t> tempoBpm_{kStartTempoBpm};  // play thread, then timer thread
    std::atomic<std::int32_t> tickPeriodMs_{0};           // play thread
    std::atomic<std::int32_t> raisedPeriodMs_{0};         // play thread; 0 = none
    std::atomic<std::int32_t> stopRequested_{0};          // play thread clears, request thread sets
    std::atomic<std::uint32_t> chain_{0};                 // play thread
    std::atomic<std::int32_t> playing_{0};                // play thread; the timer thread ends it
    // CallBackPlayer only.
    std::atomic<std::int32_t> elapsedTicks_{0};      // play thread, then timer thread
    std::atomic<std::int32_t> endTick_{-1};          // play thread
    std::atomic<std::int32_t> completionCalled_{0};  // play thread clears, timer thread sets
};

// The process-wide sequencer state.
SequencerState& Sequencer();

}  // namespace zamrit
