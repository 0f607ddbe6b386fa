/*
 * Registers the throw subcommand. It throws the dice once for a form and prints as JSON the seed,
 * both dice, the labels and the measure files they name. When a set is chosen, it also prints the
 * set and its measure folder. No melody is built.
 */
#include "cli/ThrowCommand.h"

#include <ctime>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/dice/DiceState.h"
#include "app/dice/FormFacts.h"
#include "app/dice/MeasureOrder.h"
#include "cli/FormOption.h"
#include "cli/JsonOutput.h"
#include "cli/SetOption.h"

namespace zamrit {
namespace {

struct ThrowOptions {
    PieceForm form = PieceForm::Dance;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::string set;
};

nlohmann::ordered_json ThrowAsJson(const ThrowOptions& options, const std::optional<MusicSet>& set) {
    // The same form and seed give the same throw, which is why the seed is printed.
    RuntimeRandom random(options.seed);
    DiceState dice;
    const DiceState::Labels labels = dice.Throw(options.form, random);
    nlohmann::ordered_json labelTexts = nlohmann::ordered_json::array();
    for (const auto& label : labels) labelTexts.push_back(DiceState::LabelText(label));
    nlohmann::ordered_json document{
        {"form", FormFacts::Of(options.form).name},
        {"seed", options.seed},
        {"firstDie", dice.firstDie},
        {"secondDie", dice.secondDie},
        {"labels", labelTexts},
        {"files", MeasureOrder(options.form, dice)},
    };
    // The folder is the one MeasureFolderOf gives, the same call Build uses to find the measure
    // files.
    if (set) {
        document["set"] = set->name;
        document["folder"] = SetFinder::MeasureFolderOf(*set).string();
    }
    return document;
}

}  // namespace

void RegisterThrowCommand(CLI::App& app, CommandAction& action) {
    auto options = std::make_shared<ThrowOptions>();
    CLI::App* command = app.add_subcommand("throw", "Throw the dice once and name the measure files");
    AddFormOption(*command, options->form)->required();
    AddSeedOption(*command, options->seed, "Seed of the generator (default: the current time)");
    AddSetOption(*command, options->set);
    command->callback([&action, options, command] {
        action = [options, command](RecordingMessageSink&) {
            const ChosenSet chosen = ChooseSet(options->set);
            // A set that is named but not found ends the command before the dice are thrown.
            if (chosen.error) {
                std::cerr << "zamrit-dice throw: " << *chosen.error << '\n';
                return kExitUsage;
            }
            // count tells a --seed 0 that was given from the default 0. The default is taken when
            // the action runs, not when options are parsed.
            if (command->count("--seed") == 0) {
                options->seed = static_cast<std::uint32_t>(std::time(nullptr));
            }
            return PrintJson("throw", ThrowAsJson(*options, chosen.set)) ? kExitClean : kExitReported;
        };
    });
}

}  // namespace zamrit
