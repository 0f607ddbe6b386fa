#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "app/composition/ThrownPiece.h"

namespace zamrit {

// Plays a thrown piece on the process's player for the window, and tells the window which bar
// is heard and when Play may be pressed again. Each press of Play gets a number: what an
// earlier press, or one that Stop ended, still reports is ignored. The player's threads hand
// their reports to the window's thread through `post`; every member is called on that thread.
class PiecePlayback {
public:
    static constexpr int kNoBar = -1;
    // How long after the end of a piece Play comes back, on the timer service's clock.
    static constexpr std::chrono::milliseconds kPauseAfterPiece{2000};

    // What the window gives: a way onto its thread and what it is told there.
    struct Window {
        // Runs the call later on the window's thread; callable from any thread.
        std::function<void(std::function<void()>)> post;
        // The bar heard changed: 1-32, or kNoBar once the piece is over.
        std::function<void(int bar)> barHeard;
        // The pause after the piece is over: Play may be pressed again.
        std::function<void()> playAllowed;
        // The piece is about to go to the player, whose start may wait for the instruments.
        std::function<void()> starting;
    };

    explicit PiecePlayback(Window window);
    PiecePlayback(const PiecePlayback&) = delete;
    PiecePlayback& operator=(const PiecePlayback&) = delete;
    ~PiecePlayback();  // stops

    // Plays the piece as a new press of Play; false, with nothing playing, when the piece
    // makes no sequence.
    bool Start(ThrownPiece piece);
    // Stops the music at once and returns once the player is idle; the stopped press reports
    // nothing more, not even what was already on its way.
    void Stop();

private:
    // Tells the window of the bar heard, if the report is of the current press.
    void ReportBar(std::uint32_t press, int bar) const;
    // The completion of a press, on the worker thread: frees the melody and holds the pause.
    void FinishPiece(std::uint32_t press);

    Window window_;
    std::uint32_t press_ = 0;  // counts the presses of Play and the stops
};

}  // namespace zamrit
