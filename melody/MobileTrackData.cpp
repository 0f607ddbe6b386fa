/*
 * Holds a multi-channel track as one delta-timed event list and reports its errors through a
 * reporter tagged MBTK, with a separate set of once-only warnings. The constructor from lists
 * merges them one at a time into the list, taking turns with a spare list for storage. Merge walks
 * the old and the new events together by the ticks left until the next new event. RemoveAt and
 * Purge hand each removed event's delta to a following event, so the events that stay keep their
 * absolute times. Every store goes through Append, which reports a full list.
 */
#include "melody/MobileTrackData.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/OnceOnlyWarnings.h"
#include "melody/core/TickMath.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 8> kTexts{{
    {MobileTrackData::kUnknownCommand, "Unknown command in mobile track data!"},
    {MobileTrackData::kUnknownEvent, "Unknown event in mobile track data!"},
    {MobileTrackData::kCanNotOpenFile, "Can not open file!"},
    {MobileTrackData::kMasterVolumePlace, "The location of master volume is invalid!"},
    {MobileTrackData::kInvalidChannel, "Channel data is invalid!"},
    {MobileTrackData::kInvalidDrum, "Drum data is invalid!"},
    {MobileTrackData::kCanNotAddData, "Can not add data!"},
    {MobileTrackData::kInvalidTrackEnd, "Track end is invalid!"},
}};

constexpr ModuleReporter kReporter{"MBTK", kTexts, "Error occured in MobileTrackData!"};

constexpr std::array<ErrorText, 1> kWarnings{{
    {MobileTrackData::kVoicesNotPlayed, "構成上、再生されないボイスがあります。"},
}};

// The warning set is built on first use and shared by every track.
OnceOnlyWarnings& Warnings() {
    static OnceOnlyWarnings warnings(kReporter, kWarnings);
    return warnings;
}

// The command codes that make a command a channel event; a copied command with any other code gets
// no channel.
constexpr std::array<std::int32_t, 13> kChannelCommands{kVoice, kDrumMode, kVolume, kPan, kPitchBend, 40,           42,
                                                        43,     49,        50,      51,   53,         kChannelValue};

}  // namespace

// The capacity argument is not used.
MobileTrackData::MobileTrackData(std::int32_t /*capacity*/) { ReportOnce(OnceOnlyWarnings::kClearAll); }

MobileTrackData::MobileTrackData(std::span<const MobileChannelData* const> lists, std::int32_t /*capacity*/) {
    // Room for every event once, in the list and in the spare the merges take turns with,
    // so that no merge allocates again.
    std::size_t total = 0;
    // Counts only the lists that will be merged: the first sixteen, nulls left out.
    for (std::size_t i = 0; i < lists.size() && i < kPlayableChannels; ++i) {
        if (lists[i] != nullptr) total += lists[i]->Events().size();
    }
    events_.Reserve(total);
    EventList spare;
    spare.Reserve(total);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const MobileChannelData* list = lists[i];
        if (list == nullptr) continue;
        // Types are recorded for every index up to 256, including lists past the sixteenth that
        // are not merged.
        if (i < channelTypes.size()) channelTypes[i] = list->channelType;
        if (i >= kPlayableChannels) {
            // No MIDI channel is left for it: reported, and its events stay out.
            ReportError(kInvalidChannel);
            continue;
        }
        // List i is merged after lists 0 to i-1, and Merge puts the events already present first
        // at equal ticks, so lower channels come first.
        Merge(static_cast<std::int32_t>(i), list->Events(), spare);
    }
    ReportOnce(OnceOnlyWarnings::kClearAll);
    // A merge of no events leaves the list empty, so it is given a track end of no channel.
    if (events_.empty()) AppendCommand(0, MusicEvent::kNoChannel, kTrackEnd, 0);
}

void MobileTrackData::Append(MusicEvent event) {
    if (events_.Append(std::move(event)) == nullptr) ReportError(kCanNotAddData);
}

void MobileTrackData::AppendEmpty(std::int32_t delta) { Append(MusicEvent(delta)); }

void MobileTrackData::AppendCommand(std::int32_t delta, std::int32_t channel, std::int32_t code, std::int32_t value) {
    MusicEvent event(delta);
    event.kind = kCommandEvent;
    event.channel = channel;
    // Only the low eight bits of the code are kept.
    event.code = code & 0xFF;
    event.value = value;
    Append(std::move(event));
}

void MobileTrackData::AppendNote(std::int32_t delta, std::int32_t channel, std::int32_t key, std::int32_t duration,
                                 std::int32_t velocity) {
    MusicEvent event(delta);
    event.kind = kNoteEvent;
    event.channel = channel;
    event.key = key;
    event.duration = duration;
    event.velocity = velocity;
    Append(std::move(event));
}

void MobileTrackData::AppendWithChannel(std::int32_t channel, const MusicEvent& event) {
    AppendWithChannelAt(channel, event, event.delta);
}

// Each copy is made before it is stored, so `event` may be one of this list's own events. A
// full list is checked first, so that a refused event's data is never copied (or reported).
void MobileTrackData::AppendWithChannelAt(std::int32_t channel, const MusicEvent& event, std::int32_t delta) {
    if (!events_.HasRoomFor(1)) {
        ReportError(kCanNotAddData);
        return;
    }
    MusicEvent copy(delta);
    copy.SetData(event.DataBytes());
    copy.kind = event.kind;
    copy.key = event.key;
    copy.duration = event.duration;
    copy.velocity = event.velocity;
    copy.code = event.code;
    copy.value = event.value;
    // Notes and the listed commands take `channel`; every other event is stored with no channel.
    copy.channel = IsChannelEvent(event) ? channel : MusicEvent::kNoChannel;
    Append(std::move(copy));
}

void MobileTrackData::AppendCopy(const MusicEvent& event) {
    if (!events_.HasRoomFor(1)) {
        ReportError(kCanNotAddData);
        return;
    }
    MusicEvent copy;
    copy.CopyFrom(event);
    copy.channel = event.channel;
    Append(std::move(copy));
}

bool MobileTrackData::IsChannelEvent(const MusicEvent& event) {
    // A note is always a channel event; a non-command never is.
    if (event.IsNote()) return true;
    if (!event.IsCommand()) return false;
    return std::find(kChannelCommands.begin(), kChannelCommands.end(), event.code) != kChannelCommands.end();
}

void MobileTrackData::Merge(std::int32_t channel, std::span<const MusicEvent> events) {
    // This overload uses a new spare each call, so its storage is allocated again every time.
    EventList spare;
    Merge(channel, events, spare);
}

void MobileTrackData::Merge(std::int32_t channel, std::span<const MusicEvent> events, EventList& spare) {
    // The old events go to the spare list; the list fills the spare's storage.
    std::swap(events_, spare);
    const std::span<MusicEvent> old = spare.Events();
    events_.Clear();
    events_.Reserve(old.size() + events.size());

    std::size_t j = 0;
    std::size_t i = 0;
    // Ticks still to go until the next new event, counted from the last event stored. Example: old
    // deltas 0 and 100 with new deltas 50 and 100 give old@0, new@50, old@100, new@150.
    std::int64_t newDelta = events.empty() ? 0 : events[0].delta;
    std::optional<std::int32_t> trackEnd;
    auto takeNew = [&] {
        AppendWithChannelAt(channel, events[i], ClampToInt32(newDelta));
        if (++i < events.size()) newDelta = events[i].delta;
    };
    auto takeOld = [&] { Append(std::move(old[j++])); };

    while (j < old.size() || i < events.size()) {
        // Of the track ends the merge has passed, only the newest stays one.
        if (!events_.empty() && events_.back().IsCommand(kTrackEnd)) {
            const std::int32_t last = count() - 1;
            if (trackEnd && *trackEnd != last) events_[*trackEnd].kind = kEmptyEvent;
            trackEnd = last;
        }
        if (j == old.size()) {
            takeNew();
        } else if (i == events.size()) {
            takeOld();
        } else if (old[j].delta <= newDelta) {
            newDelta -= old[j].delta;
            takeOld();
        } else {
            // The new event now sits between, so the old event's delta loses the ticks before it.
            old[j].delta = ClampToInt32(old[j].delta - newDelta);
            takeNew();
        }
    }
    spare.Clear();  // its storage stays for the next merge
}

void MobileTrackData::RemoveAt(std::int32_t position) {
    // A position out of range changes nothing.
    if (position < 0 || position >= count()) return;
    if (position + 1 < count()) {
        MusicEvent& next = events_[position + 1];
        // AddTicks joins the two deltas, so the next event keeps its absolute time.
        next.delta = AddTicks(next.delta, events_[position].delta);
    }
    events_.Erase(position);
}

void MobileTrackData::Purge() {
    // One pass: each empty event hands its delta on to the next event that stays.
    std::int64_t carried = 0;
    std::int32_t kept = 0;
    for (MusicEvent& event : events_) {
        if (event.IsEmpty()) {
            carried += event.delta;
            continue;
        }
        // Deltas of empty events after the last kept event are dropped with them.
        event.delta = ClampToInt32(event.delta + carried);
        carried = 0;
        // An event already in its place is not moved onto itself.
        if (&events_[kept] != &event) events_[kept] = std::move(event);
        ++kept;
    }
    events_.Truncate(kept);
}

void MobileTrackData::InsertAt(std::int32_t position, std::int32_t mode, MusicEvent event) {
    // Example: with 5 events, position 4 and mode 1 gives 5 (the end), and position -1 and mode 1
    // gives 0.
    const std::int64_t wanted = mode == 2 ? std::int64_t{position} : std::int64_t{position} + 1;
    const auto place = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, count()));
    // Insert returns null when the list is full; the event is then dropped.
    if (events_.Insert(place, std::move(event)) == nullptr) ReportError(kCanNotAddData);
}

void MobileTrackData::ReportError(ErrorCode code) { kReporter.Report(code); }

void MobileTrackData::ReportOnce(ErrorCode code) { Warnings().Report(code); }

}  // namespace zamrit
