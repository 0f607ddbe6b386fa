/*
 * Rebuilds the MIDI state a piece has reached at a tick, so that playback can start there.
 * CollectUntil walks the track's deltas and feeds every earlier event to Record, which overwrites
 * the latest value in each table slot. MakeEvents then reads the tables back, skipping slots still
 * at kNotSeen, so only values actually seen are sent. The constructor fills every slot with
 * kNotSeen, and a second CollectUntil on the same object adds to what the first one recorded.
 */
#include "midiseq/MidiStatus.h"

#include "melody/core/MidiEventKind.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/MusicConversions.h"
#include "melody/core/TickMath.h"
#include "midiseq/MidiF0Data.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 1> kTexts{{
    {MidiStatus::kInvalidTimeSign, "Time Sign is invalid!"},
}};

constexpr ModuleReporter kReporter{"MDSS", kTexts, "Error occured in MidiStatus"};

// A negative index counts as outside the table, the same as one at or past its size.
bool InTable(std::int32_t index, std::int32_t size) { return index >= 0 && index < size; }

// The event is built at delta 0, so every restoring event is sent at the start point itself.
MusicEvent ChannelEvent(std::int32_t kind, std::int32_t channel, std::int32_t code, std::int32_t value) {
    MusicEvent event(0);
    event.kind = kind;
    event.channel = channel;
    event.code = code;
    event.value = value;
    return event;
}

}  // namespace

MidiStatus::MidiStatus() {
    programs.fill(kNotSeen);
    for (auto& bend : pitchBends) bend.fill(kNotSeen);
    for (auto& channel : controllers) channel.fill(kNotSeen);
}

void MidiStatus::Record(const MusicEvent& event) {
    // Only tempo and time-signature meta events are kept, and for meta events the channel is not
    // checked.
    if (event.IsMeta()) {
        if (event.code == MidiTrackData::kSetTempo) tempo = event.value;
        if (event.code == MidiTrackData::kTimeSignature) timeSignature = event.value;
        return;
    }
    if (!InTable(event.channel, kChannels)) return;
    switch (event.kind) {
        case kMidiControlChange:
            if (InTable(event.code, kControllers)) controllers[event.channel][event.code] = event.value;
            break;
        case kMidiProgramChange:
            programs[event.channel] = event.value;
            break;
        case kMidiPitchBend:
            // The pair is stored as value then key; MakeEvents puts them back into the same
            // fields.
            pitchBends[event.channel] = {event.value, event.key};
            break;
        default:
            break;
    }
}

MidiStatus::StartPoint MidiStatus::CollectUntil(const MidiF0Data& sequence, std::int32_t startTick) {
    const MidiTrackData& track = *sequence.track;
    std::int64_t recordedTicks = 0;
    for (std::int32_t i = 0; i < track.count(); ++i) {
        const MusicEvent& event = track.At(i);
        // An event exactly at startTick is not recorded. For example, with deltas 0, 480 and 480
        // and a startTick of 480, only the first event is recorded and the start is {1, 0}. A
        // startTick of 0 records nothing and gives {0, 0}.
        if (recordedTicks + event.delta >= startTick) {
            return {i, ClampToInt32(recordedTicks)};
        }
        Record(event);
        recordedTicks += event.delta;
    }
    // Every event lay before startTick: the index is past the last event, and the ticks are the
    // whole track.
    return {track.count(), ClampToInt32(recordedTicks)};
}

std::vector<MusicEvent> MidiStatus::MakeEvents() const {
    std::vector<MusicEvent> events;
    for (std::int32_t channel = 0; channel < kChannels; ++channel) {
        if (programs[channel] != kNotSeen) {
            events.push_back(ChannelEvent(kMidiProgramChange, channel, 0, programs[channel]));
        }
        if (pitchBends[channel][0] != kNotSeen) {
            MusicEvent bend = ChannelEvent(kMidiPitchBend, channel, 0, pitchBends[channel][0]);
            bend.key = pitchBends[channel][1];
            events.push_back(std::move(bend));
        }
        for (std::int32_t number = 0; number < kControllers; ++number) {
            if (controllers[channel][number] == kNotSeen) continue;
            events.push_back(ChannelEvent(kMidiControlChange, channel, number, controllers[channel][number]));
        }
    }
    // MakeTempoEvent reports a stored tempo of 0 and puts the default tempo in its place.
    if (tempo != kNotSeen) {
        events.push_back(MidiTrackData::MakeTempoEvent(tempo));
    }
    if (timeSignature != kNotSeen) {
        if (timeSignature == 0) ReportError(kInvalidTimeSign);
        MusicEvent event(0);
        event.kind = kMidiMeta;
        event.code = MidiTrackData::kTimeSignature;
        event.value = timeSignature;
        // The signature's data bytes are attached too, so the event carries its file form as well
        // as its value.
        event.SetData(MakeTimeSignatureData(timeSignature));
        events.push_back(std::move(event));
    }
    return events;
}

void MidiStatus::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
