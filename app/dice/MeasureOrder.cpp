#include "app/dice/MeasureOrder.h"

#include "app/dice/FormFacts.h"

namespace zamrit {
namespace {

char Digit(std::int32_t value) { return static_cast<char>('0' + value); }

}  // namespace

std::string MeasureFileName(std::string_view fileTemplate, std::int32_t sum, std::int32_t barDigits) {
    std::string name(fileTemplate);
    name[3] = Digit(sum / 10);
    name[4] = Digit(sum % 10);
    name[6] = Digit(barDigits / 10);
    name[7] = Digit(barDigits % 10);
    return name;
}

// Each section's bars take its files in bar order; a repeated section's second time through
// takes the same files again, named by the sums of its own (copied) bars.
std::vector<std::string> MeasureOrder(PieceForm form, const DiceState& dice) {
    std::vector<std::string> names;
    for (const FormFacts::Section& section : FormFacts::Of(form).sections) {
        for (std::int32_t played = 0; played < section.PlayedBars(); ++played) {
            const std::int32_t bar = section.firstBar + played;
            const std::int32_t fileBar = section.firstFileBar + played % section.barCount;
            names.push_back(MeasureFileName(section.fileTemplate, dice.Sum(bar), fileBar));
        }
    }
    return names;
}

std::vector<std::string> AllMeasureFileNames() {
    std::vector<std::string> names;
    names.reserve(448);
    for (const FormFacts& form : FormFacts::All()) {
        for (const FormFacts::Section& section : form.sections) {
            for (std::int32_t bar = 0; bar < section.barCount; ++bar) {
                for (std::int32_t sum = section.FirstSum(); sum <= section.LastSum(); ++sum) {
                    names.push_back(MeasureFileName(section.fileTemplate, sum, section.firstFileBar + bar));
                }
            }
        }
    }
    return names;
}

}  // namespace zamrit
