#include "app/dice/DiceState.h"

#include "app/dice/FormFacts.h"

namespace zamrit {

DiceState::Labels DiceState::Throw(PieceForm form, RuntimeRandom& random) {
    Labels labels;  // bars the form does not play stay unlabelled
    for (const FormFacts::Section& section : FormFacts::Of(form).sections) {
        const std::int32_t repeatStart = section.firstBar + section.barCount;
        for (std::int32_t bar = section.firstBar; bar < repeatStart; ++bar) {
            ThrowBar(bar, section.dice, random);
            labels[bar - 1] = Sum(bar);
        }
        if (!section.repeated) continue;
        for (std::int32_t bar = repeatStart; bar < repeatStart + section.barCount; ++bar) {
            CopyBar(bar, bar - section.barCount);
            labels[bar - 1] = Sum(bar);
        }
    }
    return labels;
}

// One die leaves the second at 0, so that the bar's sum is its one die.
void DiceState::ThrowBar(std::int32_t bar, std::int32_t dice, RuntimeRandom& random) {
    firstDie[bar - 1] = random.ThrowDie();
    secondDie[bar - 1] = dice == 2 ? random.ThrowDie() : 0;
}

void DiceState::CopyBar(std::int32_t bar, std::int32_t from) {
    firstDie[bar - 1] = firstDie[from - 1];
    secondDie[bar - 1] = secondDie[from - 1];
}

std::string DiceState::LabelText(const std::optional<std::int32_t>& label) {
    return label ? std::to_string(*label) : std::string("-");
}

}  // namespace zamrit
