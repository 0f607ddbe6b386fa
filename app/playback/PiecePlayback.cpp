#include "app/playback/PiecePlayback.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "app/dice/DiceState.h"
#include "app/playback/PlaybackHandoff.h"
#include "melody/core/MusicEvent.h"
#include "midiout/MusicPlayer.h"
#include "midiseq/MidiF0Data.h"

namespace zamrit {

PiecePlayback::PiecePlayback(Window window) : window_(std::move(window)) {}

PiecePlayback::~PiecePlayback() { Stop(); }

bool PiecePlayback::Start(ThrownPiece piece) {
    PlaybackHandoff& handoff = PlaybackHandoff::Instance();
    std::int32_t trimmedTicks = 0;
    std::unique_ptr<MidiF0Data> sequence = piece.melody->MakeSequence(0, piece.endTick, &trimmedTicks);
    // The sequence counts 96 ticks to the quarter note; the bars were measured in the melody's.
    BarEnds barEnds = piece.BarEndsInSequenceTicks();
    handoff.SetMelody(std::move(piece.melody));
    if (sequence == nullptr) {
        handoff.TakeMelody().reset();
        return false;
    }

    // The bar heard is the bar of the note the player sends: the observer runs on the timer
    // thread as each event goes out (its ticks counted from the start of the piece) and hands
    // a change of bar to the window's thread. The bars stay those of this press of Play,
    // whatever is thrown meanwhile.
    const std::uint32_t press = ++press_;
    auto lastBar = std::make_shared<std::atomic<int>>(kNoBar);
    PlayObserver observer = [this, press, barEnds = std::move(barEnds), lastBar](
                                std::int32_t, std::int32_t elapsedTicks, const MusicEvent& event) {
        if (!event.IsNoteOn() || event.velocity == 0) return;
        const auto after = std::upper_bound(barEnds.begin(), barEnds.end(), std::int64_t{elapsedTicks});
        const int bar = static_cast<int>(std::min<std::ptrdiff_t>(after - barEnds.begin(), DiceState::kBars - 1)) + 1;
        if (lastBar->exchange(bar) == bar) return;
        window_.post([this, press, bar] { ReportBar(press, bar); });
    };
    PlayCompletion completion = [this, press] {
        FinishPiece(press);
        return 0;
    };
    if (window_.starting) window_.starting();
    MusicPlayer::Play(std::move(sequence), std::move(completion), std::move(observer), trimmedTicks);
    return true;
}

void PiecePlayback::FinishPiece(std::uint32_t press) {
    window_.post([this, press] { ReportBar(press, kNoBar); });
    PlaybackHandoff& handoff = PlaybackHandoff::Instance();
    handoff.TakeMelody().reset();
    handoff.PauseBeforeEnabling(kPauseAfterPiece);
    window_.post([this, press] {
        if (press == press_) window_.playAllowed();
    });
}

void PiecePlayback::ReportBar(std::uint32_t press, int bar) const {
    if (press == press_) window_.barHeard(bar);
}

void PiecePlayback::Stop() {
    // A new number first, so that the reports the stopped press still has on their way, and
    // those the wait below serves, are known as stale. A playback still running stops at its
    // next timer firing without calling its completion; one whose completion is pausing ends
    // its pause. Then the worker resets and closes the device, and the melody the completion
    // did not take is destroyed here.
    ++press_;
    PlaybackHandoff& handoff = PlaybackHandoff::Instance();
    handoff.SetClosing(true);
    MusicPlayer& player = MusicPlayer::Instance();
    player.RequestStop();
    player.WaitUntilIdle();
    handoff.TakeMelody().reset();
    handoff.SetClosing(false);
}

}  // namespace zamrit
