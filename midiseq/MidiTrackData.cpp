/*
 * Holds one event list and turns it from its construction form, notes with durations, into the
 * played form of note-on and note-off pairs. Finalize does this in order: RemoveTimelessNotes,
 * PairNotes, MoveEndOfTrackLast, setting the ready state, then OrderNoteOffs, which refuses any
 * other state. An event is removed by turning it into kEmptyEvent; Purge then compacts the list
 * and carries each removed event's delta on to the next kept one. Errors are reported through a
 * module reporter tagged MDTK.
 */
#include "midiseq/MidiTrackData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <queue>

#include "melody/core/MidiEventKind.h"
#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/TickMath.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 36> kTexts{{
    {MidiTrackData::kInternalError, "MidiTrackData Internal Error"},
    {MidiTrackData::kUndefinedEvent, "Undefined Midi Event"},
    {MidiTrackData::kWrongChannel, "Chanel is wrong"},
    {MidiTrackData::kWrongTempo, "Tempo is wrong."},
    {MidiTrackData::kLargeData, "Large data"},
    {MidiTrackData::kNotMidiFile, "This is not a midi file."},
    {MidiTrackData::kDrumOutOfRange, "Drum range is not within 35 to 81. Data is modified."},
    {MidiTrackData::kWrongProgramChange, "Wrong program change is modified to zero."},
    {MidiTrackData::kDuplicateNoteOn, "Duplicate note on has been found."},
    {MidiTrackData::kDuplicateNoteOff, "Duplicate note off has been found."},
    {MidiTrackData::kInvalidParameter, "Invalid parameter."},
    {MidiTrackData::kWrongDrumBank, "Drum bank select is wrong."},
    {MidiTrackData::kWrongNoteNumber, "Note number is wrong."},
    {MidiTrackData::kWrongTempoData, "MidiTrackData tempo data is wrong."},
    {MidiTrackData::kNoCenterNote, "Can not find center note!"},
    {MidiTrackData::kInvalidMusic19, "Musical data is invalid!"},
    {MidiTrackData::kInvalidMusic1B, "Musical data is invalid!"},
    {MidiTrackData::kCanNotAddData, "Can not add data!"},
    {MidiTrackData::kCanNotDivide, "Can not divice data!"},
    {MidiTrackData::kInvalidVoiceCount, "The number of voice is invalid!"},
    {MidiTrackData::kInvalidChannelVolume, "Channel volume is invalid!"},
    {MidiTrackData::kCanNotMergeTracks, "Can not marge tracks!"},
    {MidiTrackData::kChannelDataError, "Error occured in channel data!"},
    {MidiTrackData::kNoteError, "Error occured in note!"},
    {MidiTrackData::kAddingError22, "Error occured in adding data!"},
    {MidiTrackData::kAddingError28, "Error occured in adding data!"},
    {MidiTrackData::kConnectingError, "Error occured in connecting notes!"},
    {MidiTrackData::kInvalidValue, "Value is invalid!"},
    {MidiTrackData::kInvalidData, "Data is invalid!"},
    {MidiTrackData::kTrackError, "Error occured in track!"},
    {MidiTrackData::kTimeSignError, "Error occured in time sign!"},
    {MidiTrackData::kOperationError, "Error occured in data operation!"},
    {MidiTrackData::kReducingError, "Error occured in reducing voice!"},
    {MidiTrackData::kPitchBendError, "Error occured in pitch bend editing!"},
    {MidiTrackData::kEditingError2C, "Error occured in data editing!"},
    {MidiTrackData::kEditingError2D, "Error occured in data editing!"},
}};

constexpr ModuleReporter kReporter{"MDTK", kTexts, "MidiTrackData error."};

// An event whose data is at least this long is suspect when the track lets it go, unless
// its code marks it as a long message on purpose.
constexpr std::int32_t kLongDataCode = 127;

MusicEvent MakeMeta(std::int32_t delta, std::int32_t type, std::int32_t value, std::span<const std::uint8_t> data) {
    MusicEvent event(delta);
    event.kind = kMidiMeta;
    event.code = type;
    event.value = value;
    event.SetData(data);
    return event;
}

// A note whose note-off is still to be placed.
struct PendingNoteOff {
    std::int64_t end;
    std::int64_t order;  // notes in track order; at equal ends the later note goes first
    std::int32_t key;
    std::int32_t channel;
};

struct PlacedLater {
    bool operator()(const PendingNoteOff& a, const PendingNoteOff& b) const {
        // The priority queue's top is its greatest element, so the earliest end is placed first.
        // At equal ends the higher order, which is the later note, comes first: notes 0 and 1 both
        // ending at 960 place note 1's note-off first.
        if (a.end != b.end) return a.end > b.end;
        return a.order < b.order;
    }
};

// Its delta is set by place in PairNotes.
MusicEvent MakeNoteOff(const PendingNoteOff& note) {
    MusicEvent event;
    event.kind = kMidiNoteOff;
    event.key = note.key;
    event.channel = note.channel;
    event.velocity = MidiTrackData::kNoteOffVelocity;
    return event;
}

}  // namespace

MidiTrackData::MidiTrackData(std::int32_t capacity) : fileBuffer(static_cast<std::uint32_t>(std::max(capacity, 0))) {}

// Reports kCanNotAddData once for each event whose data reaches kLargeDataLength without carrying
// the long-data code.
MidiTrackData::~MidiTrackData() {
    for (const MusicEvent& event : events_) {
        if (event.dataLength >= static_cast<std::int32_t>(MusicEvent::kLargeDataLength) &&
            event.code != kLongDataCode) {
            ReportError(kCanNotAddData);
        }
    }
}

bool MidiTrackData::HasRoomFor(std::int32_t more) const {
    if (events_.HasRoomFor(more)) return true;
    ReportError(kLargeData);
    return false;
}

// An event refused for lack of room is dropped after HasRoomFor has reported kLargeData.
void MidiTrackData::Append(MusicEvent event) {
    if (HasRoomFor(1)) events_.Append(std::move(event));
}

void MidiTrackData::AppendTempo(std::int32_t microsecondsPerQuarter) { Append(MakeTempoEvent(microsecondsPerQuarter)); }

// A tempo of 0 is reported and replaced by kDefaultTempo. The data is the value's low three bytes,
// big-endian: 500000 gives 07 A1 20.
MusicEvent MidiTrackData::MakeTempoEvent(std::int32_t microsecondsPerQuarter) {
    if (microsecondsPerQuarter == 0) {
        ReportError(kWrongTempoData);
        microsecondsPerQuarter = kDefaultTempo;
    }
    const auto tempo = static_cast<std::uint32_t>(microsecondsPerQuarter);
    const std::array<std::uint8_t, 3> bytes{static_cast<std::uint8_t>(tempo >> 16),
                                            static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)};
    return MakeMeta(0, kSetTempo, microsecondsPerQuarter, bytes);
}

void MidiTrackData::AppendEndOfTrack(std::int32_t delta) {
    // A second end-of-track is never appended directly after one already at the back.
    if (!events_.empty() && events_.back().IsCommand(kEndOfTrack)) return;
    static constexpr std::array<std::uint8_t, 3> kBytes{kMidiMeta, kEndOfTrack, 0x00};
    Append(MakeMeta(delta, kEndOfTrack, 0, kBytes));
}

void MidiTrackData::InsertAt(std::int32_t position, std::int32_t mode, MusicEvent event) {
    if (!HasRoomFor(1)) return;
    // Mode 2 inserts at position; any other mode inserts just after it. The place is clamped to
    // the list, so position 3 in mode 0 inserts at index 4, and -5 inserts at 0.
    const std::int64_t wanted = mode == 2 ? std::int64_t{position} : std::int64_t{position} + 1;
    const auto place = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, count()));
    events_.Insert(place, std::move(event));
}

void MidiTrackData::InsertMasterVolume(std::int32_t volume, std::int32_t position) {
    // A volume above 127 is reported but still inserted, its byte keeping only the low eight bits.
    if (volume > 127) ReportError(kInternalError);
    // Universal real-time (7F), all devices (7F), device control (04), master volume (01),
    // volume low byte 0, high byte vv; the stored form keeps the length byte after F0.
    const std::array<std::uint8_t, 9> bytes{
        kMidiExclusive, 0x07, 0x7F, 0x7F, 0x04, 0x01, 0x00, static_cast<std::uint8_t>(volume), 0xF7};
    MusicEvent event(0);
    event.kind = kMidiExclusive;
    event.code = 1;
    event.value = volume;
    event.SetData(bytes);
    // Mode 2 puts the message at position itself rather than after it.
    InsertAt(position, 2, std::move(event));
}

void MidiTrackData::Purge() {
    std::int64_t carried = 0;
    bool carrying = false;
    std::int32_t kept = 0;
    for (MusicEvent& event : events_) {
        if (carrying) {
            // Runs of removed events add up. Deltas 10 (empty), 20 (empty) and 30 leave one event
            // of delta 60. A trailing run's ticks are lost.
            const std::int64_t sum = std::int64_t{event.delta} + carried;
            if (sum < 0) ReportError(kInternalError);
            event.delta = ClampToInt32(sum);
        }
        if (event.IsEmpty()) {
            carried = event.delta;
            carrying = true;
            continue;
        }
        carrying = false;
        // Kept events are moved down in place, and an event already at its slot is not moved onto
        // itself.
        if (&events_[kept] != &event) events_[kept] = std::move(event);
        ++kept;
    }
    events_.Truncate(kept);
}

void MidiTrackData::Finalize() {
    if (state != kStateUnderConstruction) {
        ReportError(kInternalError);
        return;
    }
    RemoveTimelessNotes();
    PairNotes();
    MoveEndOfTrackLast();
    state = kStateReady;
    OrderNoteOffs();
}

void MidiTrackData::RemoveTimelessNotes() {
    std::int64_t notes = 0;
    for (MusicEvent& event : events_) {
        if (!event.IsNote()) continue;
        // A note with no length or no velocity would never sound, so it is removed.
        if (event.duration <= 0 || event.velocity == 0) {
            event.kind = kEmptyEvent;
        } else {
            ++notes;
        }
    }
    // Every note gains a note-off; notes that would take the list past its limit are left
    // out (the later ones), so that the notes that stay are all switched off.
    const std::int64_t others = count() - notes;
    // Each note that stays becomes two events, its note-on and its note-off, so notes may take
    // half the room left by other events. A limit of 10 with 4 other events leaves room for 3
    // notes.
    const std::int64_t room = std::max<std::int64_t>((kEventLimit - others) / 2, 0);
    if (notes > room) {
        ReportError(kLargeData);
        std::int64_t seen = 0;
        for (MusicEvent& event : events_) {
            if (event.IsNote() && ++seen > room) event.kind = kEmptyEvent;
        }
    }
    Purge();
}

void MidiTrackData::PairNotes() {
    // One walk in track order: each note-off is due at its note's end and goes before every
    // other event of that tick; of note-offs due at one tick, the later note's comes first.
    std::priority_queue<PendingNoteOff, std::vector<PendingNoteOff>, PlacedLater> pending;
    // RemoveTimelessNotes has left room for every note-off: nothing is refused here.
    EventList paired;
    paired.Reserve(static_cast<std::size_t>(count()) * 2);
    std::int64_t tick = 0;
    std::int64_t lastPlaced = 0;
    std::int64_t order = 0;

    // Each placed event's delta is measured from the event placed before it, whether that was a
    // note-off or a track event.
    auto place = [&](MusicEvent event, std::int64_t at) {
        event.delta = ClampToInt32(at - lastPlaced);
        lastPlaced = at;
        paired.Append(std::move(event));
    };
    auto placeNoteOffsDueBy = [&](std::int64_t at) {
        // The test is <=, so note-offs due at the current tick go before the event at that tick.
        while (!pending.empty() && pending.top().end <= at) {
            const PendingNoteOff due = pending.top();
            pending.pop();
            place(MakeNoteOff(due), due.end);
        }
    };

    for (MusicEvent& event : events_) {
        tick += event.delta;
        placeNoteOffsDueBy(tick);
        if (event.IsNote()) {
            // Each note is queued with its absolute end, then turned in place into a note-on of no
            // duration.
            pending.push({tick + event.duration, order++, event.key, event.channel});
            event.kind = kMidiNoteOn;
            event.duration = 0;
        }
        place(std::move(event), tick);
    }
    // Note-offs still pending after the last event are placed at their own ends.
    placeNoteOffsDueBy(std::numeric_limits<std::int64_t>::max());
    events_ = std::move(paired);
}

void MidiTrackData::MoveEndOfTrackLast() {
    const auto end = std::find_if(events_.begin(), events_.end(),
                                  [](const MusicEvent& event) { return event.IsCommand(kEndOfTrack); });
    // Only the first end-of-track is moved, and only when some event follows it.
    if (end == events_.end() || end + 1 == events_.end()) return;
    MusicEvent& next = *(end + 1);
    // The next event takes on the end's delta so that every later event keeps its tick. After the
    // rotation the end sits at the back with delta 0, at the tick of the last event: deltas E=10,
    // A=5, B=0 become A=15, B=0, E=0.
    next.delta = AddTicks(next.delta, end->delta);
    end->delta = 0;
    std::rotate(end, end + 1, events_.end());
}

void MidiTrackData::OrderNoteOffs() {
    if (state != kStateReady) {
        ReportError(kInternalError);
        return;
    }
    // Positions of the note-ons at the tick of the current event (the event before a run of
    // zero deltas and the run itself), latest last.
    std::vector<std::int32_t> noteOnsAtTick;
    for (std::int32_t i = 0; i < count(); ++i) {
        // A non-zero delta starts a new tick, so the note-ons of the previous tick no longer
        // count.
        if (events_[i].delta != 0) noteOnsAtTick.clear();
        if (events_[i].IsNoteOff() && !noteOnsAtTick.empty()) {
            const std::int32_t j = noteOnsAtTick.back();
            // A note-off following a note-on at the same tick is moved in front of that note-on.
            // On A at delta 5 followed by Off B at delta 0 becomes Off B at delta 5 then On A at
            // delta 0.
            SwapKeepingTimes(i, j);
            noteOnsAtTick.back() = i;  // the note-on now lies at i, the note-off at j
        } else if (events_[i].IsNoteOn()) {
            noteOnsAtTick.push_back(i);
        }
    }
}

void MidiTrackData::SwapKeepingTimes(std::int32_t i, std::int32_t j) {
    if (i == j || i < 0 || j < 0 || i >= count() || j >= count()) return;
    std::swap(events_[i], events_[j]);
    // The events trade places, and the deltas are swapped back so that each position keeps its
    // time.
    std::swap(events_[i].delta, events_[j].delta);
}

std::int32_t MidiTrackData::Rescale(std::int32_t oldDivision, std::int32_t newDivision, std::int32_t mode) {
    if (oldDivision == newDivision) return 0;
    if (state != kStateUnderConstruction) {
        ReportError(kInternalError);
        return 0;
    }
    if (oldDivision <= 0 || newDivision <= 0) {
        ReportError(kInvalidParameter);
        return 0;
    }
    std::int32_t result = 0;
    std::int64_t carry = 0;
    for (MusicEvent& event : events_) {
        // Kept in 32 bits so that the products below stay in 64 bits.
        const std::int64_t ticks = ClampToInt32(event.delta + carry);
        const std::int32_t scaled = ClampToInt32(ticks * newDivision / oldDivision);
        // Halving from 960 to 480 with deltas 1 and 1: the first becomes 0 with a carry of 1, the
        // second 2 ticks scale to 1 with a carry of 0.
        carry = ticks - std::int64_t{scaled} * oldDivision / newDivision;
        event.delta = scaled;
        if (!event.IsNote()) continue;
        // Durations are scaled without carry. A duration that falls to 0 either removes the note
        // (mode 1) or becomes one tick, and either way the result is 1.
        event.duration = ClampToInt32(std::int64_t{event.duration} * newDivision / oldDivision);
        if (event.duration == 0) {
            if (mode == 1) {
                event.kind = kEmptyEvent;
            } else {
                event.duration = 1;
            }
            result = 1;
        }
    }
    // Removed notes' deltas are folded into the events after them.
    Purge();
    return result;
}

bool MidiTrackData::FindTimeSignature(std::int32_t& value) const {
    for (const MusicEvent& event : events_) {
        if (event.IsCommand(kTimeSignature)) {
            // Only the first time-signature event counts; with none, value is left as it was.
            value = event.value;
            return true;
        }
    }
    return false;
}

void MidiTrackData::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
