/*
 * Registers the score subcommand. It builds a piece, derives a ScoreLayout for it, builds notation
 * with ScoreBuilder and writes it as MusicXML, LilyPond text, SVG or PDF. MusicXML and LilyPond
 * are written as text through AtomicFileWriter, while SVG and PDF are engraved by running lilypond
 * on generated LilyPond text. Stop signals are checked after the piece is built, after the
 * notation is built, and during engraving. A JSON summary with the format, the output, the bar
 * count, the seed, the stopping signal and the reports is printed at the end.
 */
#include "cli/ScoreCommand.h"

#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/formscore/FormScoreLayout.h"
#include "cli/EventJson.h"
#include "cli/JsonOutput.h"
#include "cli/SourceOptions.h"
#include "cli/StopSignals.h"
#include "melody/core/ErrorReporting.h"
#include "platform/AtomicFileWriter.h"
#include "score/LilyPondProgram.h"
#include "score/LilyPondWriter.h"
#include "score/MusicXmlWriter.h"
#include "score/ScoreBuilder.h"

namespace zamrit {
namespace {

// RegisterScoreCommand maps the --format strings to these values.
enum class ScoreFormat { MusicXml, LilyPond, Svg, Pdf };

struct ScoreOptions {
    SourceOptions source;
    ScoreFormat format = ScoreFormat::MusicXml;
    std::string outputPath;
};

// Gives the string shown as "format" in the summary. It matches the keys of the --format map, so
// the summary repeats what the user could have typed.
constexpr const char* FormatName(ScoreFormat format) {
    switch (format) {
        case ScoreFormat::MusicXml:
            return "musicxml";
        case ScoreFormat::LilyPond:
            return "ly";
        case ScoreFormat::Svg:
            return "svg";
        case ScoreFormat::Pdf:
            return "pdf";
    }
    // Reached only when the value is none of the four enumerators.
    return "";
}

// Writes the score in the chosen format; false when the file was not written (reported, or
// stopped by a signal, which ends lilypond and writes nothing).
bool WriteScore(const score::Score& notation, ScoreFormat format, const std::string& path, const StopSignals& signals) {
    if (format == ScoreFormat::MusicXml || format == ScoreFormat::LilyPond) {
        const std::string text = format == ScoreFormat::MusicXml ? score::MusicXmlWriter::Write(notation)
                                                                 : score::LilyPondWriter::Write(notation);
        // Returns a description of the problem, or nothing when the whole text was written.
        const std::optional<std::string> problem = AtomicFileWriter::WriteWhole(path, text);
        if (!problem) return true;
        ShowErrorMessage("Can not write the file " + path + ": " + *problem);
        return false;
    }
    // PDF gets the print page layout and SVG gets the screen one. Both pass through the same
    // LilyPond writer as the .ly format.
    const bool pdf = format == ScoreFormat::Pdf;
    const auto result = score::LilyPondProgram::Engrave(
        score::LilyPondWriter::Write(notation,
                                     pdf ? score::LilyPondWriter::Page::Print : score::LilyPondWriter::Page::Screen),
        pdf ? score::LilyPondProgram::Format::Pdf : score::LilyPondProgram::Format::Svg, path,
        [&signals] { return signals.Received() != 0; });
    // A stopped engraving is not reported as an error, since the summary's stoppedBy already names
    // the signal.
    if (!result.written && !result.stopped) ShowErrorMessage(result.problem);
    return result.written;
}

// A thrown piece gets the form's layout, with the set when Build kept one. A --measures piece is
// split at the end ticks of its measure files. A single file gets a layout made from the melody
// alone.
score::ScoreLayout LayoutOf(const SourceOptions& source, const SourcePiece& piece) {
    if (const auto form = source.Form()) return piece.set ? FormScoreLayout(*form, *piece.set) : FormScoreLayout(*form);
    if (piece.barEnds) return score::ScoreLayout::ForMeasures(*piece.melody, *piece.barEnds);
    return score::ScoreLayout::ForMelody(*piece.melody);
}

int RunScore(const ScoreOptions& options, RecordingMessageSink& reports) {
    if (const auto error = options.source.UsageError()) {
        std::cerr << "zamrit-dice score: " << *error << '\n';
        return kExitUsage;
    }
    StopSignals signals;
    const SourcePiece piece = options.source.Build();
    // The layout is made even if a signal came during Build, so the summary can still give the
    // title and bar count.
    const score::ScoreLayout layout = LayoutOf(options.source, piece);
    // A piece past the limit is refused before anything is built: its text would grow with
    // its bars, whatever the size of the file it came from.
    bool written = false;
    // The refusal is checked before any signal, so a refused piece is reported even when a signal
    // arrived during Build.
    if (const auto refusal = score::ScoreBuilder::Refusal(*piece.melody, layout)) {
        ShowErrorMessage(*refusal);
    } else if (signals.Received() == 0) {
        const score::Score notation = score::ScoreBuilder::Build(*piece.melody, layout);
        // Checked again because building the notation can take long, so a signal that arrives
        // during it skips the write.
        if (signals.Received() == 0) written = WriteScore(notation, options.format, options.outputPath, signals);
    }

    nlohmann::ordered_json summary{{"format", FormatName(options.format)},
                                   {"output", options.outputPath},
                                   {"written", written},
                                   {"title", layout.title},
                                   {"bars", layout.BarCount()}};
    // Only thrown pieces carry a seed, so the key is absent for --measures and FILE.
    if (piece.seed) summary["seed"] = *piece.seed;
    summary["stoppedBy"] =
        signals.Received() != 0 ? nlohmann::ordered_json(signals.Name()) : nlohmann::ordered_json(nullptr);
    summary["reports"] = ReportsToJson(reports);
    if (!PrintJson("score", summary)) return kExitReported;
    return signals.Received() != 0 ? signals.ExitStatus() : kExitClean;
}

}  // namespace

void RegisterScoreCommand(CLI::App& app, CommandAction& action) {
    auto options = std::make_shared<ScoreOptions>();
    CLI::App* command = app.add_subcommand("score", "Write a piece as sheet music: MusicXML, LilyPond, SVG or PDF");
    options->source.AddTo(*command);
    const std::map<std::string, ScoreFormat> formats{{"musicxml", ScoreFormat::MusicXml},
                                                     {"ly", ScoreFormat::LilyPond},
                                                     {"svg", ScoreFormat::Svg},
                                                     {"pdf", ScoreFormat::Pdf}};
    // CheckedTransformer with ignore_case turns "PDF" into ScoreFormat::Pdf. Any other word fails
    // parsing before the action runs.
    command->add_option("--format", options->format, "musicxml, ly, svg or pdf (svg and pdf need lilypond)")
        ->required()
        ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case));
    command->add_option("-o,--output", options->outputPath, "The file to write")->required();
    command->callback([&action, options] {
        action = [options](RecordingMessageSink& reports) { return RunScore(*options, reports); };
    });
}

}  // namespace zamrit
