/*
 * Runs each play request on a fresh worker thread of the singleton. Request waits for idle, stores
 * the request, starts Work and waits until Work sets requestTaken. Work starts a MidiPlayer, or a
 * CallBackPlayer when there is an observer. It then polls the sequencer until playing ends, calls
 * the completion and tears the player down. The atomic flags are the handshake between the
 * requesting thread and the worker, and idle returns to 1 only after the request block is cleared.
 */
#include "midiout/MusicPlayer.h"

#include <array>

#include "melody/core/ModuleReporter.h"
#include "midiout/SequencerState.h"
#include "platform/MessageSink.h"
#include "platform/TimerService.h"
#include "platform/WaitHook.h"
#include "platform/outputs/ScopedMidiOutService.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 1> kTexts{{
    {MusicPlayer::kNotReady, "Internal Error occured in MusicPlayer!"},
}};

constexpr ModuleReporter kReporter{"MDSP", kTexts, "Error occured in MusicPlayer!"};

constexpr std::uint32_t kIdlePollMs = 100;
constexpr std::uint32_t kTakenPollMs = 50;
constexpr std::uint32_t kPlayingPollMs = 100;

}  // namespace

// Calling each service's accessor here completes their construction before the player's, so these
// function-local statics are destroyed after the player and its destructor can still use them.
MusicPlayer::MusicPlayer() {
    // The process-wide services the worker uses must outlive the player at the program's end.
    CurrentTimerService();
    CurrentMidiOutService();
    CurrentMessageSink();
    Sequencer();
}

MusicPlayer::~MusicPlayer() {
    // Any playback is stopped and its worker joined before the thread object is destroyed.
    RequestStop();
    if (worker.joinable()) worker.join();
}

MusicPlayer& MusicPlayer::Instance() {
    static MusicPlayer player;
    return player;
}

std::int32_t MusicPlayer::Play(std::unique_ptr<MidiF0Data> sequence, PlayCompletion completion) {
    return Play(std::move(sequence), std::move(completion), nullptr, 0);
}

std::int32_t MusicPlayer::Play(std::unique_ptr<MidiF0Data> sequence, PlayCompletion completion, PlayObserver observer,
                               std::int32_t initialTicks) {
    return Play(std::move(sequence), std::move(completion), std::move(observer), initialTicks, 0);
}

std::int32_t MusicPlayer::Play(std::unique_ptr<MidiF0Data> sequence, PlayCompletion completion, PlayObserver observer,
                               std::int32_t initialTicks, std::int32_t deleteWhenDone) {
    return PlayOnThread(std::move(sequence), std::move(completion), std::move(observer), initialTicks, deleteWhenDone,
                        0, CallBackPlayer::kNoEndTick);
}

std::int32_t MusicPlayer::PlayOnThread(std::unique_ptr<MidiF0Data> sequence, PlayCompletion completion,
                                       PlayObserver observer, std::int32_t initialTicks, std::int32_t deleteWhenDone,
                                       std::int32_t startTick, std::int32_t endTick) {
    return Instance().Request(PlayRequest{std::move(sequence), std::move(completion), std::move(observer), initialTicks,
                                          deleteWhenDone, startTick, endTick});
}

std::int32_t MusicPlayer::Request(PlayRequest next) {
    std::int32_t waits = 0;
    // At 100 ms per wait, a stop is asked for after about 5 s, and the request is refused after
    // about 10.1 s.
    while (idle == 0) {
        SleepMilliseconds(kIdlePollMs);
        ++waits;
        if (waits == kWaitsBeforeStopRequest) RequestStop();
        if (waits >= kWaitsBeforeRefusal) {
            // The earlier playback still holds the request block and the sequencer: this
            // request can not go ahead. Its caller learns so through its completion function.
            ReportGeneralError(kQuitAndRestart);
            // next is destroyed on return, which deletes the sequence it owns.
            if (next.completion) next.completion();
            return 0;
        }
    }
    // The worker that set idle has finished its work; it is joined here before its thread object
    // is replaced.
    JoinFinishedWorker();

    request = std::move(next);
    // The flags are reset before the thread starts, so the worker never sees values from the
    // previous request.
    playerMade = 0;
    requestTaken = 0;
    stopWanted = 0;
    idle = 0;
    worker = std::thread([this] { Work(); });

    while (requestTaken == 0) SleepMilliseconds(kTakenPollMs);
    // Returns only after the worker has made its player or failed to, so a RequestStop after Play
    // reaches this playback's chain.
    return 1;
}

void MusicPlayer::Work() {
    idle = 0;
    // A request stopped before its start plays nothing and calls nobody.
    constexpr std::int32_t kStoppedBeforeStart = -1;
    // A stopWanted set between Request and this point makes the worker skip the start entirely.
    const std::int32_t started = stopWanted != 0
                                     ? kStoppedBeforeStart
                                     : StartPlayer(*request.sequence, request.observer, request.initialTicks,
                                                   request.startTick, request.endTick, request.completion);
    // The start cleared the sequencer's stop flag; a stop asked for meanwhile still holds.
    if (started == 1 && stopWanted != 0) MidiPlayer::RequestStop();
    requestTaken = 1;
    if (started == 1) {
        WaitForEnd(request);
        // With deleteWhenDone 1 the sequence is freed before the player goes; otherwise the reset
        // below frees it.
        if (request.deleteWhenDone == 1) request.sequence.reset();
        DestroyPlayer();
    } else if (started == 0 && request.completion) {
        request.completion();
    }
    // Nobody else holds the sequence: it goes whatever the request said.
    request = PlayRequest{};
    idle = 1;
}

std::int32_t MusicPlayer::StartPlayer(MidiF0Data& sequence, const PlayObserver& observer, std::int32_t initialTicks,
                                      std::int32_t startTick, std::int32_t endTick, const PlayCompletion& completion) {
    observing = 0;
    // A sequence that is not ready is reported, but a player is still made; its own start refuses
    // the sequence, and no device is opened.
    if (sequence.state != MidiF0Data::kStateReady) ReportError(kNotReady);
    if (observer) {
        observing = 1;
        callBackPlayer = std::make_unique<CallBackPlayer>(sequence, MidiOutService::kMidiMapper, observer, initialTicks,
                                                          startTick, endTick, completion);
    } else {
        midiPlayer = std::make_unique<MidiPlayer>(sequence, MidiOutService::kMidiMapper);
    }
    playerMade = 1;
    // Success is judged by whether the sequencer holds an open device, not by the player object.
    if (Sequencer().Device() != nullptr) return 1;
    // The start failed: the player goes at once, but the request still counts as taken.
    MidiPlayer::Stop();
    midiPlayer.reset();
    callBackPlayer.reset();
    return 0;
}

void MusicPlayer::WaitForEnd(const PlayRequest& playing) {
    while (Sequencer().Playing()) SleepMilliseconds(kPlayingPollMs);
    // A stopped playback calls nobody; one that reached its end tick has called already.
    if (!Sequencer().StopRequested() && stopWanted == 0 && playing.completion && !CallBackPlayer::CompletionCalled()) {
        // Runs on the worker thread, and only for a playback that ended on its own.
        playing.completion();
    }
}

void MusicPlayer::DestroyPlayer() {
    // Stop closes the device before the player objects are destroyed.
    MidiPlayer::Stop();
    callBackPlayer.reset();
    midiPlayer.reset();
    observing = 0;
    playerMade = 0;
}

void MusicPlayer::RequestStop() {
    // With no worker running there is nothing to stop, and stopWanted stays 0 for the next
    // request.
    if (idle != 0) return;
    stopWanted = 1;
    MidiPlayer::RequestStop();
}

void MusicPlayer::WaitUntilIdle() {
    while (idle == 0) SleepMilliseconds(kTakenPollMs);
    JoinFinishedWorker();
}

void MusicPlayer::JoinFinishedWorker() {
    // A thread can not join itself (std::thread::join throws), so a call made on the worker, such
    // as from a completion function, leaves the worker joinable.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

void MusicPlayer::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
