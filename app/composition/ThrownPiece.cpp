/*
 * Makes a ThrownPiece from a dice throw, a list of measure files or one whole file. Each way ends
 * in Transfer, which converts the MFi data into a MobileData melody and derives its end tick.
 * BarEndsInSequenceTicks rescales the stored ends to 96 ticks a quarter.
 */
#include "app/composition/ThrownPiece.h"

#include "melody/core/TickMath.h"
#include "mfi/MFiData.h"

namespace zamrit {
namespace {

ThrownPiece Transfer(const MFiData& melodyFile, BarEnds barEnds) {
    ThrownPiece piece;
    piece.melody = std::make_unique<MobileData>(ThrownPiece::kCapacity);
    melodyFile.ToMobileData(*piece.melody);
    piece.barEnds = std::move(barEnds);
    // This must follow the conversion, since it reads the measure length and count of the
    // converted melody.
    piece.endTick = ThrownPiece::EndTickOf(*piece.melody);
    return piece;
}

}  // namespace

ThrownPiece ThrownPiece::FromThrow(PieceForm form, const DiceState& dice, const std::filesystem::path& folder) {
    MFiData composed(kVoiceType, kCapacity);
    BarEnds ends = ComposePiece(form, dice, composed, folder);
    return Transfer(composed, std::move(ends));
}

ThrownPiece ThrownPiece::FromMeasures(std::span<const std::string> fileNames) {
    MFiData composed(kVoiceType, kCapacity);
    BarEnds ends = AppendMeasures(fileNames, composed);
    return Transfer(composed, std::move(ends));
}

ThrownPiece ThrownPiece::FromFile(const std::string& path) { return Transfer(*LoadMelodyFile(path, kVoiceType), {}); }

std::int32_t ThrownPiece::EndTickOf(const MobileData& melody) {
    // The values are widened to 64 bits before multiplying, so the product cannot overflow before
    // ClampToInt32 sees it.
    return ClampToInt32(static_cast<std::int64_t>(melody.MeasureLength()) * melody.MeasureCount());
}

BarEnds ThrownPiece::BarEndsInSequenceTicks() const {
    BarEnds ends = barEnds;
    // A zero or negative time base leaves the ends as stored.
    if (melody->timeBase > 0 && melody->timeBase != kSequenceDivision) {
        // The multiplication comes before the division to keep precision: with a time base of 480,
        // an end at 1440 becomes 1440 × 96 / 480 = 288.
        for (auto& end : ends) end = end * kSequenceDivision / melody->timeBase;
    }
    return ends;
}

}  // namespace zamrit
