/*
 * Registers the render subcommand. It builds the piece from its source, turns it into a MIDI
 * sequence and hands that to WavRender to write a WAV file, then prints a JSON summary. WavRender
 * is given a stop check that reads StopSignals, so a signal ends the render but keeps what was
 * written. The reports gathered during the run go into the summary, and a signal decides the exit
 * status unless printing fails.
 */
#include "cli/RenderCommand.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/EventJson.h"
#include "cli/JsonOutput.h"
#include "cli/SourceOptions.h"
#include "cli/StopSignals.h"
#include "melody/MobileData.h"
#include "midiout/WavRender.h"
#include "midiseq/MidiF0Data.h"
#include "platform/outputs/synth/SoundFontChoice.h"

namespace zamrit {
namespace {

// The registration holds this in a shared_ptr, so the parser fills the same object that the action
// later reads.
struct RenderOptions {
    SourceOptions source;
    std::string outputPath;
    std::string soundFont;
};

int RunRender(const RenderOptions& options, RecordingMessageSink& reports) {
    if (const auto error = options.source.UsageError()) {
        std::cerr << "zamrit-dice render: " << *error << '\n';
        return kExitUsage;
    }
    StopSignals signals;
    const SourcePiece piece = options.source.Build();
    if (signals.Received() != 0) return signals.ExitStatus();

    // An empty --sound-font leaves the process's SoundFont choice as it was.
    if (!options.soundFont.empty()) ProcessSoundFont().SetOption(options.soundFont);
    // A stop signal ends the playback at its next firing: the device is reset and closed, and
    // the file is finished as a valid WAV of what was rendered so far.
    std::int32_t trimmedTicks = 0;
    // The sequence covers ticks 0 to endTick. Run receives the count written into trimmedTicks
    // along with the sequence.
    std::unique_ptr<MidiF0Data> sequence = piece.melody->MakeSequence(0, piece.endTick, &trimmedTicks);
    // Run takes ownership of the sequence. The lambda is polled for a stop, and its double
    // argument is ignored.
    const WavRender::Result render =
        WavRender(options.outputPath, WavRender::OnStop::KeepWhatWasRendered)
            .Run(std::move(sequence), trimmedTicks, [&signals](double) { return signals.Received() != 0; });

    // An empty SoundFont name becomes JSON null. "rendered" is true only when the render both
    // completed and was written, so a stopped render reports false even though the file holds a
    // partial WAV.
    nlohmann::ordered_json summary{{"output", options.outputPath},
                                   {"soundFont", render.soundFont.empty() ? nlohmann::ordered_json(nullptr)
                                                                          : nlohmann::ordered_json(render.soundFont)},
                                   {"rendered", render.completed && render.written},
                                   {"seconds", render.seconds},
                                   {"stoppedBy", signals.Received() != 0 ? nlohmann::ordered_json(signals.Name())
                                                                         : nlohmann::ordered_json(nullptr)},
                                   {"reports", ReportsToJson(reports)}};
    // A failure to print the summary gives kExitReported even when a signal arrived.
    if (!PrintJson("render", summary)) return kExitReported;
    return signals.Received() != 0 ? signals.ExitStatus() : kExitClean;
}

}  // namespace

void RegisterRenderCommand(CLI::App& app, CommandAction& action) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand("render", "Render a piece with the built-in synthesizer into a WAV file");
    options->source.AddTo(*command);
    command->add_option("-o,--output", options->outputPath, "The WAV file to write")->required();
    command->add_option("--sound-font", options->soundFont,
                        "The SoundFont (.sf2, .sf3) to play, instead of ZAMRIT_SOUNDFONT or the best one installed");
    command->callback([&action, options] {
        action = [options](RecordingMessageSink& reports) { return RunRender(*options, reports); };
    });
}

}  // namespace zamrit
