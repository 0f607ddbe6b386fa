/*
 * Registers the sets subcommand. It prints as JSON every set the process's finder knows, including
 * those in the folders given on the command line, along with the raw value of ZAMRIT_MUSIC_SET.
 * SetAsJson turns each set into an object and uses PartAsJson for its parts.
 */
#include "cli/SetsCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/JsonOutput.h"
#include "cli/SetOption.h"

namespace zamrit {
namespace {

// ordered_json keeps insertion order, so the keys appear in the output in the order listed here.
nlohmann::ordered_json PartAsJson(const MusicSet::Part& part) {
    return {{"files", part.files},
            {"form", part.form},
            {"section", part.section},
            {"key", part.key},
            {"keyFifths", part.keyFifths},
            {"metre", part.metre},
            {"tempo", part.tempo},
            {"instruments", part.instruments},
            {"description", part.description}};
}

nlohmann::ordered_json SetAsJson(const MusicSet& set) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const MusicSet::Part& part : set.parts) parts.push_back(PartAsJson(part));
    return {{"name", set.name},
            {"title", set.title},
            {"description", set.description},
            {"folder", set.folder.string()},
            {"parts", parts},
            {"problem", set.problem.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(set.problem)}};
}

}  // namespace

void RegisterSetsCommand(CLI::App& app, CommandAction& action) {
    auto folders = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("sets", "List the sets of music found, and those in the folders given");
    command->add_option("DIR", *folders, "Folders of sets to list too");
    command->callback([&action, folders] {
        action = [folders](RecordingMessageSink&) {
            // The command-line strings become paths for the finder. With no DIR, only the standard
            // places are searched.
            const std::vector<std::filesystem::path> given(folders->begin(), folders->end());
            nlohmann::ordered_json sets = nlohmann::ordered_json::array();
            for (const MusicSet& set : ProcessSetFinder(given).All()) sets.push_back(SetAsJson(set));
            // "chosen" is the raw environment value. It is not checked against the sets listed,
            // and an empty value becomes null.
            const std::string chosen = ProcessSetEnvironment().musicSet;
            const nlohmann::ordered_json document{
                {"chosen", chosen.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(chosen)}, {"sets", sets}};
            // The exit status is kExitClean when the document was printed, else kExitReported.
            return PrintJson("sets", document) ? kExitClean : kExitReported;
        };
    });
}

}  // namespace zamrit
