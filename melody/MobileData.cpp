/*
 * Holds a melody as up to 256 one-channel lists, together with the melody-wide timing fields, and
 * reports its errors through a reporter tagged MBDT. AddTrack splits each multi-channel track into
 * four lists, giving each a running index. MeasureCount measures every list in the measure length
 * that timeSignature and timeBase give, so the lists and those fields must be set before it is
 * asked. Building and playing sequences from the lists is defined elsewhere, on the same lists.
 */
#include "melody/MobileData.h"

#include <algorithm>

#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/MusicConversions.h"
#include "melody/core/TickMath.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 10> kTexts{{
    {MobileData::kInternalError, "Internal error occured in MobileData!"},
    {MobileData::kTooManyChannels, "Channel number exceeds the number which was expected!"},
    {MobileData::kCanNotOpenFile, "Can not open file for mobile data!"},
    {MobileData::kTooManyPlayedChannels, "The number of chanel exceeds the number that can be played!"},
    {MobileData::kWrongDataType, "Data type error in MobileData!"},
    {MobileData::kClickTooFast1, "Click operation is too fast!(1)"},
    {MobileData::kClickTooFast2, "Click operation is too fast!(2)"},
    {MobileData::kWrongDrumChannel, "Error in channel of drums in mobile data!"},
    {MobileData::kWrongTempo, "Tempo error has been detected in file to play!"},
    {MobileData::kDrumOffChannel10, "Channel other than 10 is used for drum in converting ringtone melody!"},
}};

constexpr ModuleReporter kReporter{"MBDT", kTexts, "Error occured in MobileData!"};

}  // namespace

MobileData::MobileData(std::int32_t capacity) : capacity(capacity) {}

void MobileData::AddTrack(const MobileTrackData& track) {
    // Checked before any list is made, so a refused track adds nothing.
    if (channelCount + kListsPerTrack > kMaxChannelLists) {
        ReportError(kTooManyChannels);
        return;
    }
    const std::int32_t first = channelCount;
    for (std::int32_t k = 0; k < kListsPerTrack; ++k) {
        // Each list starts untyped; a drum-mode command of its channel sets the type later.
        channels[first + k] = std::make_unique<MobileChannelData>(first + k, MobileChannelData::kUnset, kListCapacity);
    }
    channelCount += kListsPerTrack;

    // Ticks passed since each list last received an event, held in 64 bits until they are stored.
    // Example: channel 0 at delta 0, channel 1 at delta 96, then channel 0 at delta 48 gives list
    // 0 the deltas 0 and 144, and list 1 the delta 96.
    std::array<std::int64_t, kListsPerTrack> pending{};
    for (const MusicEvent& event : track.Events()) {
        for (std::int64_t& ticks : pending) ticks += event.delta;
        if (event.channel == MusicEvent::kNoChannel) {
            // An event of no channel goes into every one of the four lists, so all four counters
            // restart.
            for (std::int32_t k = 0; k < kListsPerTrack; ++k) {
                channels[first + k]->AppendCopyAt(ClampToInt32(pending[k]), event);
                pending[k] = 0;
            }
        } else if (event.channel < 0 || event.channel >= kListsPerTrack) {
            // The dropped event's delta stays in every counter, so the events after it keep their
            // times.
            ReportError(kInternalError);
        } else {
            MobileChannelData& list = *channels[first + event.channel];
            if (event.IsCommand(kDrumMode)) {
                // A value of 1 makes the list a drum list; any other value makes it a melody list.
                list.channelType = event.value == 1 ? MobileChannelData::kDrum : MobileChannelData::kMelody;
            }
            list.AppendCopyAt(ClampToInt32(pending[event.channel]), event);
            pending[event.channel] = 0;
        }
    }
}

std::int32_t MobileData::MeasureLength() const { return MeasureTicks(timeSignature, timeBase); }

std::int32_t MobileData::MeasureCount() const {
    const std::int32_t unit = MeasureLength();
    std::int32_t measures = 0;
    // Only the first channelCount entries hold lists.
    for (std::int32_t i = 0; i < channelCount; ++i) {
        measures = std::max(measures, channels[i]->LengthInUnits(unit));
    }
    return measures;
}

void MobileData::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
