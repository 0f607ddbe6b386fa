/*
 * Splits the single stream of 4-byte events into four tracks. Read adds each event's delta byte to
 * all four pending counters and hands the event to ReadCommand or ReadNote. These find a slot and
 * append to that slot's track, and TakeDelta gives the event the ticks its track has gathered.
 * channelMap_ turns the top two bits of a status or parameter into a channel, banks_ keeps each
 * channel's bank for later program changes, and slots go out in the order channels first need one.
 */
#include "mfi/MFiEventStream.h"

#include "melody/core/MobileCommand.h"
#include "melody/core/TickMath.h"
#include "mfi/MFiCommand.h"
#include "mfi/MFiData.h"
#include "mfi/MFiTempo.h"

namespace zamrit {
namespace {

constexpr std::int32_t kDrumChannel = 9;
constexpr std::int32_t kDrumSlot = 9;
constexpr std::size_t kStreamHead = 8;  // skipped without a look
constexpr std::size_t kEventSize = 4;
// Example: key 12 with an octave shift of 0 becomes MIDI key 57.
constexpr std::int32_t kMelodyKeyBase = 45;

}  // namespace

MFiEventStream::MFiEventStream(std::span<const std::unique_ptr<MFiTrack>, kTrackCount> tracks) : tracks_(tracks) {}

void MFiEventStream::Read(const MFiBytes& stream, std::int64_t streamLength) {
    // A streamLength of 8 or less reads nothing; an event that starts before the end is read
    // whole, its missing bytes as zero.
    for (std::int64_t p = kStreamHead; p < streamLength; p += kEventSize) {
        const auto offset = static_cast<std::size_t>(p);
        // Every track counts the delta, since each keeps the ticks since its own last event; the
        // counts are 64-bit and clamped only when taken.
        for (std::int64_t& ticks : pendingDeltas_) ticks += stream.At(offset);
        const std::uint8_t status = stream.At(offset + 1);
        if (status == kMFiCommandStatus) {
            ReadCommand(static_cast<MFiCommand>(stream.At(offset + 2)), stream.At(offset + 3));
        } else {
            ReadNote(status, stream.At(offset + 2), stream.At(offset + 3));
        }
    }
}

void MFiEventStream::ReadCommand(MFiCommand command, std::uint8_t parameter) {
    // The top two bits pick one of four mapped channels: parameter 0x85 picks entry 2, which is
    // channel 2 until a channel map changes it.
    const std::int32_t channel = channelMap_[parameter >> 6];
    MobileTrackData& first = *tracks_[0]->trackData;

    // Every track gets the new time base so all four rescale alike; the tempo itself goes to track
    // 0 only.
    if (command >= MFiCommand::kTempoFirst && command <= MFiCommand::kTempoLast) {
        for (const auto& track : tracks_) {
            track->timeBase = TempoTimeBase(static_cast<std::uint8_t>(command));
        }
        if (parameter == 0) {
            // Zero beats per minute is no tempo: the time base holds, the tempo is left out.
            MFiTrack::ReportError(MFiTrack::kTempoOutOfRange);
            first.AppendEmpty(TakeDelta(0));
        } else {
            first.AppendCommand(TakeDelta(0), MusicEvent::kNoChannel, kTempo, MicrosecondsPerQuarter(parameter));
        }
        return;
    }
    switch (command) {
        case MFiCommand::kMasterVolume:
            first.AppendCommand(TakeDelta(0), MusicEvent::kNoChannel, kMasterVolume, parameter);
            return;
        case MFiCommand::kMarkD0:
            first.AppendCommand(TakeDelta(0), MusicEvent::kNoChannel, kStreamMark, parameter & 0x3F);
            return;
        case MFiCommand::kEmptyDE:
            first.AppendEmpty(TakeDelta(0));
            return;
        case MFiCommand::kSkipD1:
        case MFiCommand::kEmptyDF:
            return;  // the ticks go on to the next event
        case MFiCommand::kProgram: {
            // Program changes on the drum channel are dropped, and their ticks stay pending.
            if (channel == kDrumChannel) return;
            // A full table takes no program change, as in the player the stream was made for.
            if (slotCount_ == kSlotCount) {
                MFiData::ReportError(MFiData::kNoFreeSlot);
                return;
            }
            const std::int32_t slot = CommandSlot(channel);
            if (slot == kNoSlot) return;
            // Example: bank 1 and parameter 0x05 give program 69; the delta comes from the slot's
            // own track.
            TrackOfSlot(slot).AppendCommand(TakeDelta(slot / 4), slot % 4, kVoice,
                                            banks_[channel] * 64 + (parameter & 0x3F));
            return;
        }
        case MFiCommand::kBank:
            // Emits nothing: the bank only counts for later program changes on this channel.
            banks_[channel] = parameter & 1;
            return;
        case MFiCommand::kVolume: {
            if (channel == kDrumChannel) return;
            const std::int32_t slot = CommandSlot(channel);
            if (slot == kNoSlot) return;
            TrackOfSlot(slot).AppendCommand(TakeDelta(slot / 4), slot % 4, kVolume, (parameter & 0x3F) * 2);
            return;
        }
        case MFiCommand::kPan: {
            const std::int32_t slot = CommandSlot(channel);
            if (slot == kNoSlot) return;
            // Pan is kept only as 1 for any nonzero parameter or 0.
            TrackOfSlot(slot).AppendCommand(TakeDelta(slot / 4), slot % 4, kPan, parameter != 0 ? 1 : 0);
            return;
        }
        case MFiCommand::kPitchBend: {
            const std::int32_t slot = CommandSlot(channel);
            if (slot == kNoSlot) return;
            // Pitch bend keeps only its time, yet still takes a slot for the channel.
            TrackOfSlot(slot).AppendEmpty(TakeDelta(slot / 4));
            return;
        }
        case MFiCommand::kChannelMap:
            // Example: 0x49 maps entry 1 to channel 9, the drum channel.
            channelMap_[parameter >> 6] = parameter & 0x0F;
            return;
        // Any other command, 0xB1, 0xDC and 0xDD among them, is reported and adds no event, so its
        // ticks stay pending.
        default:
            MFiData::ReportError(MFiData::kUnknownEvent);
            return;
    }
}

void MFiEventStream::ReadNote(std::uint8_t status, std::uint8_t gate, std::uint8_t last) {
    const std::int32_t channel = channelMap_[status >> 6];
    const std::int32_t key = status & 0x3F;
    // Example: last byte 0x7D gives octave bits 1 and velocity 62 ((0x7D >> 2) × 2).
    const std::int32_t octave = last & 0x03;
    std::int32_t slot = kDrumSlot;
    std::int32_t midiKey = 0;
    // Drum notes skip FindSlot and all go to slot 9, track 2 channel 1.
    if (channel == kDrumChannel) {
        midiKey = MFiTrack::DrumKey(key, octave);
    } else {
        midiKey = key + kMelodyKeyBase + 12 * MFiTrack::OctaveShift(octave);
        slot = CommandSlot(channel);
        // With no slot left the note is dropped and its ticks stay pending.
        if (slot == kNoSlot) return;
    }
    TrackOfSlot(slot).AppendNote(TakeDelta(slot / 4), slot % 4, midiKey, gate, (last >> 2) * 2);
}

std::int32_t MFiEventStream::FindSlot(std::int32_t channel, std::int32_t drumKey) {
    for (std::int32_t i = 0; i < slotCount_; ++i) {
        // A melody channel is matched by channel number alone, the drum channel by its drum key.
        if (channel != kDrumChannel ? slots_[i].channel == channel : slots_[i].drumKey == drumKey) {
            return i;
        }
    }
    if (slotCount_ == kSlotCount) return kNoSlot;
    const std::int32_t slot = slotCount_++;
    slots_[slot].channel = channel;
    if (channel == kDrumChannel) {
        slots_[slot].drumKey = drumKey;
        // The drum slot's channel plays drums; this takes none of the track's pending ticks.
        TrackOfSlot(slot).AppendCommand(0, slot % 4, kDrumMode, 1);
    }
    return slot;
}

std::int32_t MFiEventStream::CommandSlot(std::int32_t channel) {
    const std::int32_t slot = FindSlot(channel, -1);
    if (slot == kNoSlot) MFiData::ReportError(MFiData::kNoFreeSlot);
    return slot;
}

MobileTrackData& MFiEventStream::TrackOfSlot(std::int32_t slot) const {
    // Example: slot 9 lies in track 2.
    return *tracks_[static_cast<std::size_t>(slot / 4)]->trackData;
}

std::int32_t MFiEventStream::TakeDelta(std::int32_t track) {
    // A long run of events that emit nothing can pass the int32 range; the delta is clamped to it.
    const std::int32_t delta = ClampToInt32(pendingDeltas_[static_cast<std::size_t>(track)]);
    pendingDeltas_[static_cast<std::size_t>(track)] = 0;
    return delta;
}

}  // namespace zamrit
