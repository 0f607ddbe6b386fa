/*
 * Drives a playback through the process-wide SequencerState. Start opens the device, restores the
 * state before a start tick, pre-rolls the events before the first note and chooses the tick
 * period. Fire runs on each timer firing: it sends the due events and re-arms the one-shot timer
 * through ArmTimer. Each timer callback carries the chain number it was armed in and does nothing
 * once a newer chain has begun. Tempo meta events set the sequencer's bpm, which TicksPerMinute
 * reads for every later delay.
 */
#include "midiout/MidiPlayer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "melody/core/MidiEventKind.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/MusicConversions.h"
#include "midiout/SequencerState.h"
#include "midiseq/MidiF0Data.h"
#include "midiseq/MidiStatus.h"
#include "midiseq/MidiTrackData.h"
#include "platform/PlatformVersion.h"
#include "platform/TimerService.h"
#include "platform/WaitHook.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 7> kTexts{{
    {MidiPlayer::kDivisionTooLarge, "Division is too large!"},
    {MidiPlayer::kCanNotUseTimer, "Can not use timer!"},
    {MidiPlayer::kTempoTooSlow, "Tempo is too slow!"},
    {MidiPlayer::kNotReady, "Internal error occured in MidiPlayer!"},
    {MidiPlayer::kPlayPointWrong, "Play point is wrong!"},
    {MidiPlayer::kTempoWrong, "Tempo is wrong!"},
    {MidiPlayer::kInvalidData, "Musical data is invalid!"},
}};

constexpr ModuleReporter kReporter{"MDPL", kTexts, "Error occured in MidiPlayer!"};

// The pre-roll runs only on platforms whose major version is at least 6; older ones go straight to
// the timer.
constexpr std::int32_t kPreRollMajorVersion = 6;
constexpr std::uint32_t kPreRollPauseMs = 50;
constexpr std::int32_t kSlowestBpm = 10;
constexpr std::int32_t kBpmForTooFastTempo = 60;

// Division times bpm: 480 ticks per quarter at 120 bpm give 57600 ticks a minute.
std::int64_t TicksPerMinute(const MidiF0Data& sequence) {
    return static_cast<std::int64_t>(sequence.division) * Sequencer().TempoBpm();
}

void SetTempo(std::int32_t microsecondsPerQuarter) {
    // Below 1000 µs per quarter the integer division gives 0, so the tempo is refused: it is
    // reported and 60 bpm is used instead.
    if (microsecondsPerQuarter / 1000 == 0) {
        MidiPlayer::ReportError(MidiPlayer::kTempoWrong);
        Sequencer().SetTempoBpm(kBpmForTooFastTempo);
        return;
    }
    std::int32_t bpm = TempoToBpm(microsecondsPerQuarter);
    // Tempos slower than 10 bpm are reported and played at 10 bpm.
    if (bpm < kSlowestBpm) {
        MidiPlayer::ReportError(MidiPlayer::kTempoTooSlow);
        bpm = kSlowestBpm;
    }
    Sequencer().SetTempoBpm(bpm);
}

// Sends the state that the events before `startTick` set up and returns where to go on.
MidiStatus::StartPoint ChaseTo(MidiF0Data& sequence, std::int32_t startTick) {
    auto status = std::make_unique<MidiStatus>();
    const MidiStatus::StartPoint start = status->CollectUntil(sequence, startTick);
    for (const MusicEvent& event : status->MakeEvents()) MidiPlayer::Dispatch(event);
    return start;
}

// Everything before the first note-on goes out at once, a short pause apart, so that programs
// and controllers are in place when the first note sounds. False when no note-on follows.
bool PreRoll(const MidiF0Data& sequence) {
    SequencerState& state = Sequencer();
    // The stop flag is checked before each event, so a RequestStop from another thread ends the
    // pre-roll within one 50 ms pause.
    while (state.CurrentIndex() < sequence.track->count() && !state.StopRequested()) {
        const MusicEvent& event = sequence.track->At(state.CurrentIndex());
        // The note-on stays at the current index, so the first timer firing sends it.
        if (event.IsNoteOn()) return true;
        MidiPlayer::SendAndAdvance(event);
        SleepMilliseconds(kPreRollPauseMs);
    }
    return false;
}

// Milliseconds per tick at the starting tempo, never below the finest timer period; a
// sequence that gives no ticks per minute runs at the finest period (its first firing ends it).
std::int32_t TickPeriodFor(const MidiF0Data& sequence, std::uint32_t periodMin) {
    const std::int64_t ticksPerMinute = TicksPerMinute(sequence);
    // Whole milliseconds: 57600 ticks a minute give 60000/57600 = 1, and 2880 ticks a minute
    // (division 24 at 120 bpm) give 20.
    const std::int64_t period = ticksPerMinute > 0 ? 60000 / ticksPerMinute : 0;
    return static_cast<std::int32_t>(std::max<std::int64_t>(period, periodMin));
}

// The plain player's firings send the events and nothing else.
struct SendOnly final : MidiPlayer::FiringSteps {};
// Kept at namespace scope because timer callbacks hold the steps by reference and may fire after
// the constructor has returned.
SendOnly sendOnly;

}  // namespace

MidiPlayer::MidiPlayer(MidiF0Data& sequence, std::int32_t deviceId) {
    std::int32_t ticksBefore = 0;
    const std::int32_t resolution = Start(sequence, deviceId, 0, ticksBefore);
    // A result of 0 means Start has already refused or ended the playback, so no timer is armed.
    if (resolution == 0) return;
    ArmFirstFiring(resolution, sendOnly);
}

void MidiPlayer::ArmFirstFiring(std::int32_t resolution, FiringSteps& steps) {
    // The first firing comes one tick period after the start, with the timer's finest period as
    // its resolution.
    if (!ArmTimer(static_cast<std::uint32_t>(Sequencer().TickPeriodMs()), static_cast<std::uint32_t>(resolution),
                  steps)) {
        ReportError(kCanNotUseTimer);
        EndChain();
    }
}

std::int32_t MidiPlayer::Start(MidiF0Data& sequence, std::int32_t deviceId, std::int32_t startTick,
                               std::int32_t& ticksBefore) {
    SequencerState& state = Sequencer();
    // Cleared first, so every early return leaves ticksBefore at 0.
    ticksBefore = 0;
    if (sequence.state != MidiF0Data::kStateReady) {
        ReportError(kNotReady);
        return 0;
    }
    state.BeginChain(sequence);
    MidiControler* device = state.OpenDevice(std::make_unique<MidiControler>(deviceId));
    if (device == nullptr) {
        state.EndChain();
        return 0;
    }
    device->SendGeneralMidiOn();
    // Resets the index to 0 and the tempo to its start value before the chase, so tempo events
    // that ChaseTo replays override that start value.
    state.StartRunning();

    if (startTick != 0) {
        // Events before startTick are replayed at once; playback resumes at the returned index,
        // and ticksBefore carries their ticks.
        const MidiStatus::StartPoint start = ChaseTo(sequence, startTick);
        state.MoveTo(start.index);
        ticksBefore = start.ticks;
    }
    if (CurrentPlatformVersion().major >= kPreRollMajorVersion && !PreRoll(sequence)) {
        // Nothing left to play after the pre-roll: the playback is over before it began.
        EndChain();
        return 0;
    }
    if (state.StopRequested()) {
        EndChain();
        return 0;
    }

    TimerService& timers = CurrentTimerService();
    const std::uint32_t periodMin = timers.GetDevCaps().periodMin;
    // The period uses the tempo in force after the chase and pre-roll, since their tempo events
    // may have changed it.
    state.SetTickPeriodMs(TickPeriodFor(sequence, periodMin));
    // Only a period the service accepted is kept, so Stop ends what was actually begun.
    if (timers.BeginPeriod(static_cast<std::uint32_t>(state.TickPeriodMs()))) {
        state.KeepRaisedPeriod(state.TickPeriodMs());
    }
    return static_cast<std::int32_t>(periodMin);
}

void MidiPlayer::Stop() {
    SequencerState& state = Sequencer();
    state.AbandonChain();
    state.CloseDevice();
    // Stop may follow a failed start: CloseDevice returns at once when no device is held, and a
    // period of 0 means none was raised.
    if (const std::int32_t period = state.TakeRaisedPeriod(); period != 0) {
        CurrentTimerService().EndPeriod(static_cast<std::uint32_t>(period));
    }
}

void MidiPlayer::Dispatch(const MusicEvent& event) {
    MidiControler* device = Sequencer().Device();
    if (event.IsMeta()) {
        // Of the meta events only set-tempo has an effect, and it applies even with no device
        // open.
        if (event.code == MidiTrackData::kSetTempo) SetTempo(event.value);
        return;
    }
    if (device == nullptr) return;
    switch (event.kind) {
        case kMidiNoteOff:
            device->NoteOff(event.key, event.channel);
            break;
        case kMidiNoteOn:
            device->NoteOn(event.key, event.velocity, event.channel);
            break;
        case kMidiControlChange:
            // code holds the controller number and value its setting.
            device->SendShortMessage(event.value, event.code, kMidiControlChange + event.channel);
            break;
        case kMidiProgramChange:
            device->ProgramChange(event.value, event.channel);
            break;
        case kMidiPitchBend:
            device->SendShortMessage(event.value, event.key, kMidiPitchBend + event.channel);
            break;
        case kMidiExclusive:
        case kMidiExclusiveContinued:
            // Both exclusive kinds go through SendExclusive, which drops a length byte only when
            // the first stored byte is F0.
            device->SendExclusive(event.dataLength, event.DataBytes());
            break;
        default:
            break;
    }
}

std::int32_t MidiPlayer::SendAndAdvance(const MusicEvent& event) {
    SequencerState& state = Sequencer();
    Dispatch(event);
    const std::int32_t next = state.Advance();
    const MidiF0Data* sequence = state.CurrentSequence();
    // A result of -1 covers both a track run to its end and a playback without a current sequence.
    if (sequence == nullptr || next >= sequence->track->count()) return -1;
    const std::int32_t delta = sequence->track->At(next).delta;
    // A negative delta is reported and still returned, and Fire treats any negative value as the
    // end.
    if (delta < 0) ReportError(kInvalidData);
    return delta;
}

bool MidiPlayer::ArmTimer(std::uint32_t delayMs, std::uint32_t resolutionMs, FiringSteps& steps) {
    const std::uint32_t chain = Sequencer().CurrentChain();
    // steps is captured by reference and must outlive every firing armed with it. chain is
    // captured by value, so a firing from an older chain does nothing. A result of 0 from SetEvent
    // counts as failure.
    return CurrentTimerService().SetEvent(delayMs, resolutionMs, [&steps, chain] {
        if (Sequencer().IsCurrentChain(chain)) Fire(steps);
    }) != 0;
}

bool MidiPlayer::DelayOf(std::int32_t deltaTicks, std::int64_t& delayMs) {
    const std::int64_t ticksPerMinute = TicksPerMinute(*Sequencer().CurrentSequence());
    if (ticksPerMinute <= 0) {
        ReportError(kTempoWrong);
        return false;
    }
    // For example, delta 240 at 57600 ticks a minute gives 240*60000/57600 = 250 ms. The product
    // is computed in 64 bits and capped at the int32 maximum.
    delayMs = std::min<std::int64_t>(static_cast<std::int64_t>(deltaTicks) * 60000 / ticksPerMinute,
                                     std::numeric_limits<std::int32_t>::max());
    return true;
}

void MidiPlayer::EndChain() { Sequencer().EndChain(); }

void MidiPlayer::RequestStop() {
    SequencerState& state = Sequencer();
    state.RequestStop();
    const std::uint32_t chain = state.CurrentChain();
    // A zero-delay timer ends the chain now instead of at the next firing. It checks both the
    // chain and the flag, so it does nothing under a newer playback.
    CurrentTimerService().SetEvent(0, CurrentTimerService().GetDevCaps().periodMin, [chain] {
        if (Sequencer().IsCurrentChain(chain) && Sequencer().StopRequested()) EndChain();
    });
}

void MidiPlayer::Fire(FiringSteps& steps) {
    SequencerState& state = Sequencer();
    if (state.StopRequested()) {
        EndChain();
        return;
    }
    const MidiF0Data& sequence = *state.CurrentSequence();
    if (state.CurrentIndex() >= sequence.track->count()) {
        ReportError(kPlayPointWrong);
        EndChain();
        return;
    }
    std::int64_t delay = 0;
    // Events whose delay rounds to 0 ms go out in this firing: a delta of 0, or a delta of 1 at
    // 115200 ticks a minute (60000/115200 = 0).
    do {
        steps.BeforeSend();
        const std::int32_t delta = SendAndAdvance(sequence.track->At(state.CurrentIndex()));
        if (delta < 0 || steps.EndsBefore(delta) || !DelayOf(delta, delay)) {
            EndChain();
            return;
        }
    } while (delay <= 0);
    // The next firing is armed with the tick period as its resolution.
    if (!ArmTimer(static_cast<std::uint32_t>(delay), static_cast<std::uint32_t>(state.TickPeriodMs()), steps)) {
        EndChain();
    }
}

void MidiPlayer::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
