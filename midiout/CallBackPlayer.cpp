/*
 * Connects a MidiF0Data playback to caller callbacks through the shared SequencerState. The
 * constructor sets the tick counting window, starts MidiPlayer and arms the first timer firing.
 * Before each event is sent, the timer calls BeforeSend, which adds the event's delta to the
 * elapsed ticks and shows them to the observer, and EndsBefore, which stops at the end tick.
 */
#include "midiout/CallBackPlayer.h"

#include "midiout/MidiPlayer.h"
#include "midiout/SequencerState.h"
#include "midiseq/MidiF0Data.h"

namespace zamrit {

CallBackPlayer::CallBackPlayer(MidiF0Data& sequence, std::int32_t deviceId, PlayObserver observer,
                               std::int32_t initialTicks, std::int32_t startTick, std::int32_t endTick,
                               PlayCompletion completion)
    : observer_(std::move(observer)), completion_(std::move(completion)) {
    SequencerState& state = Sequencer();
    state.CountTicksFrom(initialTicks, endTick);
    std::int32_t ticksBefore = 0;
    const std::int32_t resolution = MidiPlayer::Start(sequence, deviceId, startTick, ticksBefore);
    state.AddElapsedTicks(ticksBefore);
    // Ticks skipped to reach startTick count as elapsed. A resolution of 0 arms no firing.
    if (resolution == 0) return;
    MidiPlayer::ArmFirstFiring(resolution, *this);
}

bool CallBackPlayer::CompletionCalled() { return Sequencer().CompletionCalled(); }

void CallBackPlayer::Observe() {
    SequencerState& state = Sequencer();
    const MidiF0Data& sequence = *state.CurrentSequence();
    const std::int32_t index = state.CurrentIndex();
    const MusicEvent& event = sequence.track->At(index);
    const std::int32_t elapsedTicks = state.AddElapsedTicks(event.delta);
    if (observer_) observer_(index, elapsedTicks, event);
}

bool CallBackPlayer::EndsBefore(std::int32_t nextDelta) {
    SequencerState& state = Sequencer();
    const std::int32_t endTick = state.EndTick();
    // Counted in 64 bits, so elapsed ticks plus delta cannot overflow: with 90 elapsed, a delta of
    // 10 and an end tick of 100, playback stops.
    if (endTick == kNoEndTick || static_cast<std::int64_t>(state.ElapsedTicks()) + nextDelta < endTick) {
        return false;
    }
    if (completion_) {
        completion_();
        state.MarkCompletionCalled();
    } else {
        ReportCallBackPlayerError();
    }
    return true;
}

}  // namespace zamrit
