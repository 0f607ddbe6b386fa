// Building the playable MIDI sequence of a range of a melody.
#include <vector>

#include "melody/MobileData.h"
#include "midiseq/MidiF0Data.h"

namespace zamrit {
namespace {

// The division the finished sequence is set to, whatever the melody's time base.
constexpr std::int32_t kPlayDivision = 96;

}  // namespace

std::unique_ptr<MidiF0Data> MobileData::MakeSequence(std::int32_t startTick, std::int32_t endTick,
                                                     std::int32_t* trimmedTicks) const {
    std::vector<std::unique_ptr<MobileChannelData>> extracts;
    for (std::int32_t i = 0; i < channelCount; ++i) {
        const MobileChannelData& list = *channels[i];
        // Only a list whose flag is exactly 1 plays; a disabled list uses up no MIDI channel.
        if (list.enabled != 1) continue;
        // The check comes before the append, so the seventeenth enabled list returns nullptr and
        // discards the cuts made so far.
        if (extracts.size() == MobileTrackData::kPlayableChannels) {
            ReportError(kTooManyPlayedChannels);
            return nullptr;
        }
        extracts.push_back(MobileChannelData::Extract(list, startTick, endTick, kListCapacity));
    }

    std::vector<const MobileChannelData*> lists;
    lists.reserve(extracts.size());
    for (const auto& extract : extracts) lists.push_back(extract.get());
    // The n-th enabled list becomes channel n of the merged track.
    const MobileTrackData merged(lists, kListCapacity);
    // The merged track holds its own copies, so the cuts can go now.
    extracts.clear();

    auto sequence = std::make_unique<MidiF0Data>(kListCapacity);
    merged.ConvertToMidi(*sequence, timeBase, timeSignature, tempo);
    sequence->SetDivision(kPlayDivision);
    sequence->Finalize();
    const std::int32_t trimmed = sequence->TrimLeadingMeasures();
    if (trimmedTicks != nullptr) *trimmedTicks = trimmed;
    return sequence;
}

}  // namespace zamrit
