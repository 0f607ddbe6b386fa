#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace zamrit {

class MobileData;

// What a press of Play shares with the completion function on the player's worker thread:
// the melody being played and whether the window is stopping. The melody is handed over as an
// owned pointer and taken back exactly once, by whoever exchanges it out first.
class PlaybackHandoff {
public:
    static PlaybackHandoff& Instance();

    // Stores the melody of a new playback; a melody left from a playback whose completion
    // never ran is destroyed here.
    void SetMelody(std::unique_ptr<MobileData> melody);
    // Takes the melody back (nullptr when it has already been taken).
    std::unique_ptr<MobileData> TakeMelody();

    // The completion's pause before Play comes back, on the timer service's clock; ends early
    // once the window is stopping.
    void PauseBeforeEnabling(std::chrono::milliseconds pause);
    void SetClosing(bool closing);

private:
    std::atomic<MobileData*> theMelody_{nullptr};
    std::atomic<bool> closing_{false};
};

}  // namespace zamrit
