/*
 * Composes a piece by appending measure files to track 0 of a target and recording where each
 * appended bar ends. ComposePiece turns the dice into names through MeasureOrder and places them
 * in the measure folder. AppendMeasures then loads each name through LoadMelodyFile, which adds a
 * line naming the file to any reports the loading raised.
 */
#include "app/composition/Composition.h"

#include "app/composition/MeasureFolder.h"
#include "app/dice/MeasureOrder.h"
#include "melody/core/ErrorReporting.h"
#include "mfi/MFiData.h"
#include "platform/ThreadReportWatch.h"

namespace zamrit {
namespace {

// The voice type the game asks for; the file's own voice type replaces it.
constexpr std::int32_t kMeasureVoiceType = 4;

// Copies the two die arrays into a fresh DiceState, so that the array-based entry points share
// ComposePiece.
BarEnds ComposeForm(PieceForm form, const std::array<std::int32_t, DiceState::kBars>& firstDie,
                    const std::array<std::int32_t, DiceState::kBars>& secondDie, MFiData& target,
                    const std::filesystem::path& folder) {
    DiceState dice;
    dice.firstDie = firstDie;
    dice.secondDie = secondDie;
    return ComposePiece(form, dice, target, folder);
}

}  // namespace

std::string ReportsCameFromLine(const std::string& path) {
    return "The reports above came from the file " + path + ".";
}

std::unique_ptr<MFiData> LoadMelodyFile(const std::string& path, std::int32_t voiceType) {
    // The watch sees the reports raised on this thread from here on; no extra line appears when
    // there are none or when the first one is the path itself.
    const ThreadReportWatch watch;
    auto melody = std::make_unique<MFiData>(path, voiceType);
    if (watch.Count() > 0 && watch.First() != path) ShowErrorMessage(ReportsCameFromLine(path));
    return melody;
}

BarEnds AppendMeasures(std::span<const std::string> fileNames, MFiData& target) {
    BarEnds ends;
    MFiTrack* piece = target.GetTrack(0);
    // Without a track 0 there is nothing to append to: no file is loaded and the list comes back
    // empty.
    if (piece == nullptr) return ends;
    // Counting starts after the events already on the target, so the ends are ticks of the whole
    // track: 480 existing ticks and then two 360-tick measures give 840 and 1200.
    std::int64_t end = 0;
    for (const auto& event : piece->trackData->Events()) end += event.delta;
    for (const std::string& name : fileNames) {
        const std::unique_ptr<MFiData> measure = LoadMelodyFile(name, kMeasureVoiceType);
        if (const MFiTrack* bar = measure->GetTrack(0)) {
            piece->Append(*bar);
            for (const auto& event : bar->trackData->Events()) end += event.delta;
        }
        // This is pushed even when the file had no track, so there is one entry per name and such
        // a bar ends where the previous one did.
        ends.push_back(end);
    }
    return ends;
}

BarEnds ComposePiece(PieceForm form, const DiceState& dice, MFiData& target, const std::filesystem::path& folder) {
    std::vector<std::string> paths = MeasureOrder(form, dice);
    for (std::string& name : paths) name = MeasureFolder::PathOf(folder, name);
    return AppendMeasures(paths, target);
}

BarEnds ComposeMinuetTrio(const std::array<std::int32_t, DiceState::kBars>& firstDie,
                          const std::array<std::int32_t, DiceState::kBars>& secondDie, MFiData& target,
                          const std::filesystem::path& folder) {
    return ComposeForm(PieceForm::MinuetTrio, firstDie, secondDie, target, folder);
}

BarEnds ComposeDance(const std::array<std::int32_t, DiceState::kBars>& firstDie,
                     const std::array<std::int32_t, DiceState::kBars>& secondDie, MFiData& target,
                     const std::filesystem::path& folder) {
    return ComposeForm(PieceForm::Dance, firstDie, secondDie, target, folder);
}

}  // namespace zamrit
