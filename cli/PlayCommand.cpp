/*
 * Registers the play subcommand and runs it. The source is checked and built, the melody is
 * started on the shared MusicPlayer with a completion callback, and then the calling thread polls
 * the player every 100 ms until it goes idle. While it polls, it prints a progress line to
 * standard error once a second. When a stop signal arrives, it asks the player to stop. The exit
 * status is the signal's status when one arrived, else kExitClean.
 */
#include "cli/PlayCommand.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>

#include "cli/SourceOptions.h"
#include "cli/StopSignals.h"
#include "midiout/MusicPlayer.h"
#include "midiout/SequencerState.h"
#include "platform/TimerService.h"
#include "platform/WaitHook.h"
#include "platform/outputs/synth/SoundFontChoice.h"

namespace zamrit {
namespace {

constexpr std::uint32_t kPollMs = 100;
constexpr std::chrono::seconds kProgressEvery{1};

int RunPlay(const SourceOptions& source, const std::string& soundFont) {
    if (const auto error = source.UsageError()) {
        std::cerr << "zamrit-dice play: " << *error << '\n';
        return kExitUsage;
    }
    if (!soundFont.empty()) ProcessSoundFont().SetOption(soundFont);
    StopSignals signals;
    const SourcePiece piece = source.Build();
    // A signal that arrives while the piece is being built ends the command before anything plays.
    if (signals.Received() != 0) return signals.ExitStatus();
    // The completion callback sets this flag. After the loop, it tells a playback that finished
    // from one that played nothing, when no signal came.
    std::atomic<bool> completed{false};
    const auto started = CurrentTimerService().Now();
    const auto seconds = [&] { return std::chrono::duration<double>(CurrentTimerService().Now() - started).count(); };

    std::cerr << "zamrit-dice play: playing ticks 0 to " << piece.endTick << '\n';
    piece.melody->Play(
        [&] {
            completed = true;
            std::cerr << "zamrit-dice play: finished after " << seconds() << " s\n";
            return 0;
        },
        0, piece.endTick);

    MusicPlayer& player = MusicPlayer::Instance();
    bool stopping = false;
    // The next progress time is advanced by one step each time rather than reset from the current
    // time, so the lines stay on whole seconds counted from the start.
    auto nextProgress = started + kProgressEvery;
    while (!player.IsIdle()) {
        if (signals.Received() != 0) {
            if (!stopping) std::cerr << "zamrit-dice play: stopping on " << signals.Name() << '\n';
            stopping = true;
            player.RequestStop();  // again on every poll: the worker may not have made its player yet
        }
        if (CurrentTimerService().Now() >= nextProgress && !stopping) {
            nextProgress += kProgressEvery;
            std::cerr << "zamrit-dice play: " << static_cast<int>(seconds()) << " s, event "
                      << Sequencer().CurrentIndex() << '\n';
        }
        SleepMilliseconds(kPollMs);
    }
    player.WaitUntilIdle();
    if (stopping)
        std::cerr << "zamrit-dice play: stopped after " << seconds() << " s\n";
    else if (!completed)
        std::cerr << "zamrit-dice play: nothing was played\n";
    // A signal that arrived at any point still sets the status. For example, SIGINT (2) gives 130
    // through ExitStatus.
    return signals.Received() != 0 ? signals.ExitStatus() : kExitClean;
}

}  // namespace

void RegisterPlayCommand(CLI::App& app, CommandAction& action) {
    auto source = std::make_shared<SourceOptions>();
    auto soundFont = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("play", "Play a piece in real time on the MIDI mapper (ZAMRIT_MIDI_OUT)");
    source->AddTo(*command);
    command->add_option("--sound-font", *soundFont,
                        "The SoundFont (.sf2, .sf3) the built-in synthesizer plays, instead of ZAMRIT_SOUNDFONT or "
                        "the best one installed");
    // The shared pointers keep the parsed values alive after registration returns, since CLI11
    // writes into them during parsing and the action reads them later.
    command->callback([&action, source, soundFont] {
        action = [source, soundFont](RecordingMessageSink&) { return RunPlay(*source, *soundFont); };
    });
}

}  // namespace zamrit
