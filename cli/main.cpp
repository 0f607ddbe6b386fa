// zamrit-dice: the melody library of the dice game, driven from the command line.
#include <CLI/CLI.hpp>

#include "cli/CheckCommand.h"
#include "cli/CommandAction.h"
#include "cli/DumpCommand.h"
#include "cli/MidiCommand.h"
#include "cli/PlayCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ScoreCommand.h"
#include "cli/SetsCommand.h"
#include "cli/ThrowCommand.h"
#include "platform/MessageSink.h"
#include "platform/StderrMessageSink.h"

int main(int argc, char** argv) {
    using namespace zamrit;

    CLI::App app{"zamrit-dice: throw the dice, look inside MFi melodies and play them", "zamrit-dice"};
    // Exactly one subcommand is required, so a bare call fails parsing.
    app.require_subcommand(1);
    app.set_version_flag("--version", "zamrit-dice " ZAMRIT_VERSION);
    // Each Register function adds a subcommand whose parse callback sets this action. The parsed
    // subcommand's action is then called below.
    CommandAction action;
    RegisterThrowCommand(app, action);
    RegisterDumpCommand(app, action);
    RegisterMidiCommand(app, action);
    RegisterPlayCommand(app, action);
    RegisterRenderCommand(app, action);
    RegisterScoreCommand(app, action);
    RegisterSetsCommand(app, action);
    RegisterCheckCommand(app, action);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the parse error. It returns 0 for --help and
        // --version, which map to kExitClean.
        const int status = app.exit(error);
        return status == 0 ? kExitClean : kExitUsage;
    }

    StderrMessageSink standardError;
    RecordingMessageSink reports(standardError);
    // While installed, messages reported anywhere in the program reach reports, which records each
    // line and passes it to standard error.
    ScopedMessageSink installed(reports);
    const int status = action(reports);
    if (status != kExitClean) return status;
    // A clean status still becomes kExitReported when any message was reported during the run.
    return reports.Lines().empty() ? kExitClean : kExitReported;
}
