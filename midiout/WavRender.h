#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zamrit {

class MidiF0Data;
class WaitHook;

// Renders a ready sequence into a WAV file with the built-in synthesizer, faster than real
// time and with the player's own timing: the player runs on a manual clock that only its own
// waits move, while the calling thread's waits let real time pass. The file is written beside
// its place and put there when the device closes (see WavRenderService).
class WavRender {
public:
    // The release of the last notes and the room's reverberation, heard before the device is
    // reset.
    static constexpr std::uint32_t kTailMs = 2000;

    // What a render stopped before its end leaves: the WAV of what was rendered so far, or the
    // file that was there before.
    enum class OnStop { KeepWhatWasRendered, KeepTheOldFile };

    // Asked on the calling thread between its waits, with the share of the piece rendered so
    // far (0 to 1); true stops the render.
    using Poll = std::function<bool(double done)>;

    struct Result {
        bool completed = false;  // the piece played to its end
        bool stopped = false;    // the poll stopped it
        bool written = false;    // the file is in its place
        double seconds = 0;      // the length rendered, the tail included
        std::string soundFont;   // the resolved path of the font played; empty when none
    };

    // `waits` serves the calling thread's waits while the render runs (a window keeps its
    // events served); without one they are short real-time sleeps.
    WavRender(std::string path, OnStop onStop, WaitHook* waits = nullptr);

    // Plays `sequence` into the file; `trimmedTicks` are the silent ticks trimmed off its
    // front, counted in the progress.
    Result Run(std::unique_ptr<MidiF0Data> sequence, std::int32_t trimmedTicks, const Poll& poll) const;

private:
    std::string path_;
    OnStop onStop_;
    WaitHook* waits_;
};

}  // namespace zamrit
