/*
 * Keeps one channel's events as a list of delta-timed events and builds new lists from it: a deep
 * copy, a cut to a range of ticks, and appends of copied events or new commands. Extract and
 * LengthInUnits both walk the list adding up deltas into an absolute tick, so each decision is
 * made on absolute time while the stored deltas stay relative. MobileData fills these lists from
 * its tracks and measures the melody with LengthInUnits.
 */
#include "melody/MobileChannelData.h"

#include "melody/core/MobileCommand.h"
#include "melody/core/TickMath.h"

namespace zamrit {

MobileChannelData::MobileChannelData(std::int32_t index, std::int32_t channelType, std::int32_t capacity)
    : capacity(capacity), index(index), channelType(channelType) {}

std::unique_ptr<MobileChannelData> MobileChannelData::Extract(const MobileChannelData& source, std::int32_t startTick,
                                                              std::int32_t endTick, std::int32_t capacity) {
    // The cut keeps the source's index, type and enabled flag; only the capacity is the caller's.
    auto range = std::make_unique<MobileChannelData>(source.index, source.channelType, capacity);
    range->enabled = source.enabled;
    // Held in 64 bits so that a long run of 32-bit deltas cannot overflow before it is compared.
    std::int64_t tick = 0;
    bool firstPlaced = false;
    // Only the first event stored at its own time is retimed from startTick; later ones follow it
    // directly in the source, so their own deltas stay right. Example: startTick 480 with notes at
    // ticks 300, 600 and 700 gives the note at 600 a delta of 120, and the note at 700 keeps its
    // delta of 100.
    auto placeFirst = [&](MusicEvent& copy) {
        if (firstPlaced) return;
        copy.delta = ClampToInt32(tick - startTick);
        firstPlaced = true;
    };
    for (const MusicEvent& event : source.events_) {
        tick += event.delta;
        if (startTick <= tick && tick < endTick) {
            MusicEvent copy;
            copy.CopyFrom(event);
            placeFirst(copy);
            // Example: a note at tick 900 lasting 240 with endTick 960 is cut to 60.
            if (event.duration + tick >= endTick) copy.duration = ClampToInt32(endTick - tick);
            range->events_.Append(std::move(copy));
        } else if (tick == endTick && tick >= startTick && event.IsCommand(kTrackEnd)) {
            MusicEvent copy;
            copy.CopyFrom(event);
            placeFirst(copy);
            range->events_.Append(std::move(copy));
        } else if (event.IsNote() || tick > endTick) {
            continue;
        } else {
            // Any other non-note event at or before endTick is given delta 0, so it takes the time
            // of the event stored before it; commands before the range therefore all land at the
            // cut's start.
            range->AppendCopyAt(0, event);
        }
    }
    // The added track end has delta 0, so it sits at the time of the last stored event.
    if (!range->HasTrackEnd()) range->AppendTrackEnd();
    return range;
}

void MobileChannelData::CopyFrom(const MobileChannelData& other) {
    channelType = other.channelType;
    index = other.index;
    enabled = other.enabled;
    events_.Clear();
    // Reserving first means the copy loop does not reallocate.
    events_.Reserve(other.events_.Events().size());
    for (const MusicEvent& event : other.events_) AppendCopy(event);
}

// The copy is made before it is stored, so `event` may be one of this list's own events.
void MobileChannelData::AppendCopy(const MusicEvent& event) {
    MusicEvent copy;
    copy.CopyFrom(event);
    events_.Append(std::move(copy));
}

void MobileChannelData::AppendCopyAt(std::int32_t delta, const MusicEvent& event) {
    MusicEvent copy;
    copy.CopyFrom(event);
    copy.delta = delta;
    events_.Append(std::move(copy));
}

std::int32_t MobileChannelData::AppendCommand(std::int32_t delta, std::int32_t code, std::int32_t value) {
    MusicEvent command(delta);
    command.kind = kCommandEvent;
    command.code = code;
    command.value = value;
    events_.Append(std::move(command));
    // Returns the list's count after the append.
    return count();
}

void MobileChannelData::AppendTrackEnd() { AppendCommand(0, kTrackEnd, 0); }

bool MobileChannelData::HasTrackEnd() const {
    for (const MusicEvent& event : events_) {
        if (event.IsCommand(kTrackEnd)) return true;
    }
    return false;
}

std::int32_t MobileChannelData::LengthInUnits(std::int32_t unit) const {
    if (unit <= 0) return 0;
    std::int64_t tick = 0;
    // These starting values give a list without notes the one-unit note described in the header.
    std::int64_t lastNoteTick = unit;
    std::int64_t lastNoteDuration = unit;
    for (const MusicEvent& event : events_) {
        tick += event.delta;
        if (event.IsNote()) {
            lastNoteTick = tick;
            lastNoteDuration = event.duration;
        }
    }
    // A note's duration counts only when no later-timed event follows it. Example: unit 384 and a
    // last note at 768 lasting 96 give 864 ticks, which round up to 3 units.
    if (tick == lastNoteTick) tick += lastNoteDuration;
    std::int64_t units = tick / unit;
    if (tick % unit != 0) ++units;
    return ClampToInt32(units);
}

}  // namespace zamrit
