/*
 * Registers the "check" subcommand, whose callback does not run the check itself but stores an
 * action that the caller later runs with a report sink. That action finds the set by name or
 * folder, turns each part's manifest key into tonics, runs SetCheck over the set's folder, and
 * prints the result as one JSON document with the recorded reports. The exit code is usage when no
 * set is found, reported when printing fails or the check is not clean, and clean otherwise.
 */
#include "cli/CheckCommand.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "app/sets/SetManifest.h"
#include "cli/EventJson.h"
#include "cli/JsonOutput.h"
#include "cli/SetOption.h"
#include "tools/setcheck/SetCheck.h"

namespace zamrit {
namespace {

// The keys each part of the set closes in, from the keys its manifest names.
std::vector<SetCheck::PartKeys> KeysOf(const MusicSet& set) {
    // One entry per manifest part, in the manifest's order, pairing the part's files with the
    // major and minor tonics derived from its key text.
    std::vector<SetCheck::PartKeys> keys;
    for (const MusicSet::Part& part : set.parts)
        keys.push_back({part.files, SetCheck::TonicsOf(part.key), SetCheck::MinorTonicsOf(part.key)});
    return keys;
}

nlohmann::ordered_json OffenceAsJson(const SetCheck::Offence& offence) {
    // An empty second file and a negative otherVoice both print as JSON null, so readers test for
    // null rather than for "" or -1.
    return {
        {"first", offence.first},
        {"second", offence.second.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(offence.second)},
        {"file", offence.file},
        {"tick", offence.tick},
        {"rule", SetCheck::RuleName(offence.rule)},
        {"voice", offence.voice},
        {"otherVoice", offence.otherVoice < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(offence.otherVoice)}};
}

nlohmann::ordered_json ResultAsJson(const MusicSet& set, const SetCheck::Result& result,
                                    const RecordingMessageSink& reports) {
    nlohmann::ordered_json rules = nlohmann::ordered_json::object();
    // Each rule index from 0 up to kRuleCount - 1 is cast to measures::FaultKind only to get its
    // name, so the object holds one count per rule, in index order, including rules with no
    // faults.
    for (std::size_t rule = 0; rule < SetCheck::kRuleCount; ++rule) {
        rules[std::string(SetCheck::RuleName(static_cast<measures::FaultKind>(rule)))] = result.faultsByRule[rule];
    }
    nlohmann::ordered_json offences = nlohmann::ordered_json::array();
    for (const auto& offence : result.offences) offences.push_back(OffenceAsJson(offence));
    // Key order is fixed by ordered_json, and "reports" is kept last because PrintJson may cut
    // that array and insert reportsNotListed right after it.
    return {{"set", set.name},
            {"folder", set.folder.string()},
            {"clean", result.Clean()},
            {"files", result.files},
            {"missing", result.missing},
            {"unreadable", result.unreadable},
            {"pairs", result.pairs},
            {"faultyPairs", result.faultyPairs},
            {"faultyFiles", result.faultyFiles},
            {"directPairs", result.directPairs},
            {"tooManyDirect", result.TooManyDirect()},
            {"rules", rules},
            {"offences", offences},
            {"reports", ReportsToJson(reports)}};
}

}  // namespace

void RegisterCheckCommand(CLI::App& app, CommandAction& action) {
    // The option binds to a string held by a shared_ptr, so the parsed value stays alive in both
    // lambdas after this function returns.
    auto choice = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("check", "Check the part writing of a set's measure files and of every two that meet");
    command->add_option("SET", *choice, "The set, by name or folder")->required();
    command->callback([&action, choice] {
        action = [choice](RecordingMessageSink& reports) {
            const auto set = ProcessSetFinder().Find(*choice);
            if (!set) {
                std::cerr << "zamrit-dice check: no set of music or folder named " << *choice
                          << " was found; zamrit-dice sets lists them\n";
                return kExitUsage;
            }
            // Runs only once the set is found, since its folder and parts are needed.
            const SetCheck::Result result = SetCheck::Run(set->folder, KeysOf(*set));
            // A failed write gives kExitReported even when the check itself was clean.
            if (!PrintJson("check", ResultAsJson(*set, result, reports))) return kExitReported;
            return result.Clean() ? kExitClean : kExitReported;
        };
    });
}

}  // namespace zamrit
