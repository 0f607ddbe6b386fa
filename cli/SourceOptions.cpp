/*
 * Implements SourceOptions. AddTo binds the options to fields, UsageError checks their combination
 * after parsing, and Build turns them into a SourcePiece from a file, from measure files or from a
 * dice throw. Build tests the file first, then the measures, and otherwise throws with form_. It
 * relies on UsageError having passed, or it would silently pick one of several sources.
 */
#include "cli/SourceOptions.h"

#include <ctime>

#include "app/composition/ThrownPiece.h"
#include "app/dice/DiceState.h"
#include "app/dice/RuntimeRandom.h"
#include "cli/FormOption.h"
#include "cli/SetOption.h"

namespace zamrit {
namespace {

// An option that was never registered (null) counts as not given.
bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

SourcePiece FromThrown(ThrownPiece thrown) {
    SourcePiece piece;
    piece.melody = std::move(thrown.melody);
    piece.endTick = thrown.endTick;
    return piece;
}

}  // namespace

void SourceOptions::AddTo(CLI::App& command) {
    formOption_ = AddFormOption(command, form_);
    seedOption_ = AddSeedOption(command, seed_, "Seed of the dice with --form (default: the current time)");
    measuresOption_ =
        command.add_option("--measures", measures_, "Compose the piece from these measure files, in order");
    fileOption_ = command.add_option("FILE", file_, "An MFi melody file, with all its tracks");
    setOption_ = AddSetOption(command, set_);
}

std::optional<std::string> SourceOptions::UsageError() const {
    // Counts the sources given. For example, --form with FILE gives 2 and is refused, and giving
    // none gives 0.
    const int forms = int{Given(formOption_)} + int{Given(measuresOption_)} + int{Given(fileOption_)};
    if (forms != 1) return "give the piece as one of --form, --measures or FILE";
    if (Given(seedOption_) && !Given(formOption_)) return "--seed goes with --form";
    if (Given(setOption_) && !Given(formOption_)) return "--set goes with --form";
    // The set is looked up only for a thrown piece, and its lookup error, if any, becomes the
    // usage error.
    if (Given(formOption_)) return ChooseSet(set_).error;
    return std::nullopt;
}

std::optional<PieceForm> SourceOptions::Form() const {
    if (!Given(formOption_)) return std::nullopt;
    return form_;
}

SourcePiece SourceOptions::Build() const {
    if (Given(fileOption_)) return FromThrown(ThrownPiece::FromFile(file_));
    if (Given(measuresOption_)) {
        ThrownPiece thrown = ThrownPiece::FromMeasures(measures_);
        // The bar ends are moved out first, because FromThrown copies only the melody and end
        // tick.
        BarEnds ends = std::move(thrown.barEnds);
        SourcePiece piece = FromThrown(std::move(thrown));
        piece.barEnds = std::move(ends);
        return piece;
    }
    // Without --seed, the current time in seconds seeds the dice. The seed is kept in the piece so
    // the same throw can be repeated with --seed.
    const std::uint32_t seed = Given(seedOption_) ? seed_ : static_cast<std::uint32_t>(std::time(nullptr));
    RuntimeRandom random(seed);
    DiceState dice;
    dice.Throw(form_, random);
    const ChosenSet chosen = ChooseSet(set_);
    // Without a chosen set, the measure files come from the working folder.
    const std::filesystem::path folder = chosen.set ? SetFinder::MeasureFolderOf(*chosen.set) : ".";
    SourcePiece piece = FromThrown(ThrownPiece::FromThrow(form_, dice, folder));
    piece.seed = seed;
    // When MeasureFolderOf gives a folder other than the set's own, the piece carries no set.
    if (chosen.set && folder == chosen.set->folder) piece.set = chosen.set;
    return piece;
}

}  // namespace zamrit
