/*
 * Adds the --form and --seed options that the throwing commands share.
 */
#include "cli/FormOption.h"

#include <map>
#include <string>

#include "app/dice/FormFacts.h"

namespace zamrit {

CLI::Option* AddFormOption(CLI::App& command, PieceForm& form) {
    // The name-to-form map is built once, on first use, from FormFacts::All; the transformer
    // accepts those names in any case and rejects others.
    static const std::map<std::string, PieceForm> kForms = [] {
        std::map<std::string, PieceForm> forms;
        for (const FormFacts& facts : FormFacts::All()) forms.emplace(facts.name, facts.form);
        return forms;
    }();
    return command.add_option("--form", form, "Form of the piece: dance or minuet")
        ->transform(CLI::CheckedTransformer(kForms, CLI::ignore_case));
}

CLI::Option* AddSeedOption(CLI::App& command, std::uint32_t& seed, const std::string& description) {
    // A check returns "" to accept its text; only empty text is refused here, while number
    // conversion is left to CLI11.
    return command.add_option("--seed", seed, description)->check([](const std::string& text) {
        return text.empty() ? std::string("the seed is empty") : std::string();
    });
}

}  // namespace zamrit
