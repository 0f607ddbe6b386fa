/*
 * Turns the bytes of a "trac" chunk into the events of a MobileTrackData, and edits finished event
 * lists by appending, rescaling time and merging notes. The reading constructor walks the events
 * from byte 8; each reader appends what it makes and returns the event's size, so the loop steps
 * on. Notes are then merged either by tying or by overlap, depending on the voice type. Channel
 * types come from a file-wide table shared by all tracks of a file, which channel assignments
 * update while they are read. Reports go through one module reporter, and the warnings that have
 * their own texts go through a once-only reporter that each constructor first passes kClearAll to.
 */
#include "mfi/MFiTrack.h"

#include <algorithm>

#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/OnceOnlyWarnings.h"
#include "melody/core/TickMath.h"
#include "mfi/MFiCommand.h"
#include "mfi/MFiTempo.h"
#include "mfi/MFiVoiceType.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 26> kTexts{{
    {MFiTrack::kInternalError, "Internal Error occued in MFiTrack!"},
    {MFiTrack::kKeyOutOfRange, "Error occured in MFiTrack!"},
    {MFiTrack::kDataAfterStop, "There are data after STOP marker in MFiTrack!"},
    {MFiTrack::kTempoOver255, "The number more than 255 is set for tempo. The number has been modified to 255."},
    {MFiTrack::kNoPitchBend, "Error occured in MFiTrack!"},
    {MFiTrack::kInvalidChannelType, "Invalid channel type in MFiTrack!"},
    {MFiTrack::kNoPitchBend16, "Error occured in MFiTrack!"},
    {MFiTrack::kInvalidTrackId, "Invalid Track ID has been found in MFiTrack!"},
    {MFiTrack::kUnknownEvent, "Unknown event has been found in MFiTrack!"},
    {MFiTrack::kInvalidData, "Invalid data has been found in MFiTrack!"},
    {MFiTrack::kTempoOutOfRange, "Tempo is out of range!"},
    {MFiTrack::kInvalidDrumSetting, "Invalid setting of drum in MFiTrack!"},
    {MFiTrack::kInvalidVibrato, "Invalid vibrato in MFiTrack!"},
    {MFiTrack::kInvalidEvent, "Invalid event has been found in MFiTrack!"},
    {MFiTrack::kInvalidVoiceType, "Invalid MFi type in MFiTrack!"},
    {MFiTrack::kSizeOver, "Size over in MFiTrack!"},
    {MFiTrack::kInvalidLoop, "Invalid information of loop in MFiTrack!"},
    {MFiTrack::kInvalidEventType, "Invalid event type has been found in MFiTrack!"},
    {MFiTrack::kInvalidDrum, "Drum is invalid in MFiTrack!"},
    {MFiTrack::kInvalidCommandData, "Data is invalid!"},
    {MFiTrack::kWrongChannelType, "Channel Type is invalid!"},
    {MFiTrack::kInvalidShift, "Shift data is invalid!"},
    {MFiTrack::kInvalidExclusive, "Exclusive data is invalid!"},
    {MFiTrack::kInvalidCommand, "Command is invalid!"},
    {MFiTrack::kWrongChannel, "Channel is invalid!"},
    {MFiTrack::kDrumOperationError, "Error occured in drum data operation!"},
}};

constexpr ModuleReporter kReporter{"MFTK", kTexts, "Error occured in MFiTrack!"};

constexpr std::array<ErrorText, 4> kWarnings{{
    {MFiTrack::kInternalError, "MFiトラックで内部エラーが発生しました。"},
    {MFiTrack::kKeyOutOfRange, "音域が範囲内にありません。範囲内に調整しました。"},
    {MFiTrack::kNoPitchBend, "この機種ではピッチベンドは使用できませんので一部のデータを無効にしました。"},
    {MFiTrack::kNoPitchBend16, "16ボイスの機種ではピッチベンドは使用できませんので一部のデータを無効にしました。"},
}};

// Made on first use and kept for the rest of the program, so every track shares the same once-only
// state.
OnceOnlyWarnings& Warnings() {
    static OnceOnlyWarnings warnings(kReporter, kWarnings);
    return warnings;
}

constexpr MFiTrack::Id kTrackId{'t', 'r', 'a', 'c'};
constexpr std::size_t kChunkHead = 8;  // id and 32-bit length
constexpr std::size_t kCommandSize = 4;
constexpr std::size_t kLongCommandSize = 46;  // MFiCommand::kLong: a head and 42 skipped bytes
constexpr std::size_t kExclusiveHead = 5;     // delta, FF FF, 16-bit length
constexpr std::int32_t kMelodyKeyBase = 45;
constexpr std::int32_t kDrumKeyBase = 35;
constexpr std::int32_t kShortNoteVelocity = 100;

bool HasShortNotes(std::int32_t voiceType) { return voiceType == 1 || voiceType == 252; }

// Voice types whose drum channels number their keys from kDrumKeyBase.
bool IsSixteenVoiceType(std::int32_t voiceType) { return (voiceType >= 4 && voiceType <= 9) || voiceType == 32; }

// Voice types whose notes take four bytes: a last byte with octave code and velocity.
bool HasFullNotes(std::int32_t voiceType) {
    return IsSixteenVoiceType(voiceType) || voiceType == kVoiceType250 || voiceType == kVoiceType254 ||
           voiceType == kVoiceType255;
}

// A subset of the sixteen-voice types: types 4 and 5 have sixteen voices but merge notes by
// overlap.
bool TiesNotes(std::int32_t voiceType) { return (voiceType >= 6 && voiceType <= 9) || voiceType == 32; }

// Exclusive messages that carry a value (patterns 1-4) or a bit pair per channel (5, 6),
// compared from byte 2 of the event on.
struct ValuePattern {
    // Bytes compared with the event from its byte 2 on; only the first `length` of them count.
    std::array<std::uint8_t, 7> bytes;
    std::size_t length;
    std::int32_t code;
};
// Whatever the pattern length, the value is then read from bytes 9 and 10 of the event.
constexpr std::array<ValuePattern, 4> kValuePatterns{{
    {{0xFF, 0x00, 0x07, 0x71, 0xB0, 0x01}, 6, kExclusiveValueB0},
    {{0xFF, 0x00, 0x07, 0x71, 0xB1, 0x01}, 6, kExclusiveValueB1},
    {{0xFF, 0x00, 0x07, 0x31, 0xB1, 0x01, 0x00}, 7, kExclusiveValueB1},
    {{0xFF, 0x00, 0x07, 0x31, 0xB0, 0x01, 0x00}, 7, kExclusiveValueB0},
}};
struct ChannelBitsPattern {
    std::array<std::uint8_t, 7> bytes;
    std::size_t length;
    // Offset in the event of channel 0's bit pair; the sixteen channels follow at one byte each.
    std::size_t firstChannelByte;
};
constexpr std::array<ChannelBitsPattern, 2> kChannelBitsPatterns{{
    {{0xFF, 0x00, 0x13, 0x31, 0x10, 0x08}, 6, 8},
    {{0xFF, 0x00, 0x14, 0x11, 0x01, 0xF2, 0x07}, 7, 9},
}};

}  // namespace

MFiTrack::MFiTrack(std::int32_t index, std::int32_t voiceType)
    : trackData(std::make_unique<MobileTrackData>(kCapacity)), index(index), voiceType(voiceType) {
    ReportOnce(OnceOnlyWarnings::kClearAll);
}

MFiTrack::MFiTrack(const MFiBytes& chunk, std::int32_t index, std::int32_t voiceType, ChannelTypes& sharedTypes)
    : trackData(std::make_unique<MobileTrackData>(kCapacity)), index(index), voiceType(voiceType) {
    ReportOnce(OnceOnlyWarnings::kClearAll);
    for (std::int32_t c = 0; c < kTrackChannels; ++c) {
        // Example: track 1, channel 2 takes entry 6. A track index of 4 or more, or below 0,
        // leaves all four channels invalid.
        const std::int32_t number = kTrackChannels * index + c;
        channelType[c] = number >= 0 && number < kChannelCount ? sharedTypes[number] : kInvalidChannel;
    }
    id = chunk.IdAt(0);
    // A wrong id is reported, but the chunk is still read as a track.
    if (id != kTrackId) ReportError(kInvalidTrackId);

    // Events are read up to the chunk's own end, and never past the end of the buffer: a
    // length that claims more than the buffer holds ends with the buffer.
    const std::uint64_t chunkEnd = std::uint64_t{chunk.BigEndian32(4)} + kChunkHead;
    const std::uint64_t end = std::min<std::uint64_t>(chunkEnd, chunk.size());
    Banks banks{};
    // Every reader returns at least 3, so p always grows and the loop ends. The last event may
    // reach past end; p then stops past it.
    std::size_t p = kChunkHead;
    while (p < end) p += ReadEvent(chunk, p, banks, sharedTypes);
    // The size is where reading stopped: past the chunk's stated end when the last event ran over
    // it.
    size = ClampToInt32(static_cast<std::int64_t>(std::max<std::size_t>(p, kChunkHead)));

    // Voice types 6-9 and 32 tie notes of one key; every other type joins any note that starts
    // while one of its channel still sounds.
    if (TiesNotes(voiceType)) {
        MergeTiedNotes();
    } else {
        MergeOverlappingNotes();
    }
}

std::size_t MFiTrack::ReadEvent(const MFiBytes& chunk, std::size_t p, Banks& banks, ChannelTypes& sharedTypes) {
    // A status byte equal to kMFiCommandStatus marks a command. Any other status is a note: top
    // two bits the channel, low six the key.
    if (chunk.At(p + 1) == kMFiCommandStatus) return ReadCommand(chunk, p, banks, sharedTypes);
    return ReadNote(chunk, p);
}

std::size_t MFiTrack::ReadNote(const MFiBytes& chunk, std::size_t p) {
    const std::int32_t delta = chunk.At(p);
    const std::uint8_t status = chunk.At(p + 1);
    const std::int32_t channel = status >> 6;
    const std::int32_t key = status & 0x3F;
    const std::int32_t gate = chunk.At(p + 2);
    // Three-byte notes have no last byte: octave code 0 and a fixed velocity of 100.
    if (HasShortNotes(voiceType)) {
        trackData->AppendNote(delta, channel, NoteKey(channel, key, 0), gate, kShortNoteVelocity);
        return 3;
    }
    if (!HasFullNotes(voiceType)) {
        // No note rules for this voice type: the event keeps its time and plays nothing.
        ReportError(kInvalidVoiceType);
        trackData->AppendEmpty(delta);
        return 4;
    }
    // Last byte: low two bits the octave code, the upper six the velocity, doubled to 0-126.
    // Example: 0xFD gives octave code 1 (+1 octave) and velocity 63 × 2 = 126.
    const std::uint8_t last = chunk.At(p + 3);
    trackData->AppendNote(delta, channel, NoteKey(channel, key, last & 0x03), gate, (last >> 2) * 2);
    return 4;
}

// Example: a melody channel's key 10 with octave code 1 gives 10 + 45 + 12 = 67. Drum channels of
// type 254, or of types 1 and 252, fall through to the report.
std::int32_t MFiTrack::NoteKey(std::int32_t channel, std::int32_t key, std::int32_t octave) const {
    const std::int32_t type = channelType[channel];
    if (type == kMelodyChannel) return key + kMelodyKeyBase + 12 * OctaveShift(octave);
    if (type == kDrumChannel) {
        if (IsSixteenVoiceType(voiceType)) return key + kDrumKeyBase + 12 * OctaveShift(octave);
        if (voiceType == kVoiceType250) return DrumKey(key, octave) + 12 * OctaveShift(octave);
        if (voiceType == kVoiceType255) return DrumKey(key, octave);
    }
    // A channel whose type does not fit the voice type: reported, and the note keeps the
    // plain drum numbering so that it still has a key.
    ReportError(kInvalidChannelType);
    return key + kDrumKeyBase + 12 * OctaveShift(octave);
}

std::size_t MFiTrack::ReadCommand(const MFiBytes& chunk, std::size_t p, Banks& banks, ChannelTypes& sharedTypes) {
    const std::int32_t delta = chunk.At(p);
    // The parameter's top two bits give the channel and its low six bits the level, doubled to
    // 0-126.
    const auto command = static_cast<MFiCommand>(chunk.At(p + 2));
    const std::uint8_t parameter = chunk.At(p + 3);
    const std::int32_t channel = parameter >> 6;
    const std::int32_t level = (parameter & 0x3F) * 2;
    MobileTrackData& events = *trackData;

    switch (command) {
        case MFiCommand::kMasterVolume:
            // Master volume takes the whole parameter byte and has no channel.
            events.AppendCommand(delta, MusicEvent::kNoChannel, kMasterVolume, parameter);
            break;
        case MFiCommand::kUnknownB1:
            ReportError(kUnknownEvent);
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kChannelAssign:
            ReadChannelAssignment(delta, parameter, sharedTypes);
            break;
        case MFiCommand::kTempoReservedC7:
        case MFiCommand::kTempoReservedCF:
            ReportError(kTempoOutOfRange);
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kMarkD0:
        case MFiCommand::kEmptyDC:
        case MFiCommand::kEmptyDD:
        case MFiCommand::kEmptyDE:
        case MFiCommand::kEmptyDF:
        case MFiCommand::kEmptyE8:
        case MFiCommand::kEmptyE9:
        case MFiCommand::kEmptyEA:
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kSkipD1:
            break;  // no event: its delta is dropped with it
        case MFiCommand::kProgram:
            // The bank set earlier by this channel's bank command adds 64: bank 1, program 5 gives
            // voice 69. Banks start at 0 for each chunk.
            events.AppendCommand(delta, channel, kVoice, banks[channel] * 64 + (parameter & 0x3F));
            break;
        case MFiCommand::kBank:
            banks[channel] = parameter & 1;
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kVolume:
            events.AppendCommand(delta, channel, kVolume, level);
            break;
        case MFiCommand::kPan:
            events.AppendCommand(delta, channel, kPan, level);
            break;
        case MFiCommand::kPitchBend:
            events.AppendCommand(delta, channel, kPitchBend, level);
            break;
        case MFiCommand::kChannelMap:
            // Only a low nibble of 9 turns the channel to drums; any other value is reported and
            // still leaves a drum-mode event of 0, with the channel type unchanged.
            if ((parameter & 0x0F) == 9) {
                channelType[channel] = kDrumChannel;
                events.AppendCommand(delta, channel, kDrumMode, 1);
            } else {
                ReportError(kInvalidDrumSetting);
                events.AppendCommand(delta, channel, kDrumMode, 0);
            }
            break;
        case MFiCommand::kInvalidE6:
            ReportError(kInvalidCommandData);
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kChannelValueE7:
            events.AppendCommand(delta, channel, kChannelValue, parameter & 0x3F);
            break;
        case MFiCommand::kLong:
            events.AppendEmpty(delta);
            // The 42 bytes after the head are stepped over unread.
            return kLongCommandSize;
        case MFiCommand::kVibrato:
            ReportError(kInvalidVibrato);
            events.AppendEmpty(delta);
            break;
        case MFiCommand::kExclusive:
            return ReadExclusive(chunk, p);
        default:
            // The reserved tempo commands C7 and CF are handled above, so only the other tempo
            // commands reach here.
            if (command >= MFiCommand::kTempoFirst && command <= MFiCommand::kTempoLast) {
                ReadTempo(delta, static_cast<std::uint8_t>(command), parameter);
            } else {
                ReportError(kInvalidEvent);
                events.AppendEmpty(delta);
            }
            break;
    }
    return kCommandSize;
}

void MFiTrack::ReadChannelAssignment(std::int32_t delta, std::uint8_t parameter, ChannelTypes& sharedTypes) {
    // Top five bits give a channel number 0-31, the lowest bit drum or melody. Example: 0x31 is
    // number 6, drum, which track 1 takes as its channel 2. Numbers 16-31 are reported and change
    // no type.
    const std::int32_t number = parameter >> 3;
    const std::int32_t type = (parameter & 1) != 0 ? kDrumChannel : kMelodyChannel;
    if (number >= kChannelCount) {
        ReportError(kInvalidData);
    } else {
        sharedTypes[number] = type;
        if (number / kTrackChannels == index) channelType[number % kTrackChannels] = type;
    }
    // MFiData moves the assignment to the track that owns the channel.
    trackData->AppendCommand(delta, -1, kChannelAssign, parameter);
}

void MFiTrack::ReadTempo(std::int32_t delta, std::uint8_t command, std::uint8_t parameter) {
    // Set before the tempo is checked, so a rejected tempo still changes the time base. Example:
    // 0xC3 with 120 gives 48 ticks per quarter and 500000 microseconds.
    timeBase = TempoTimeBase(command);
    if (parameter == 0) {
        // Zero beats per minute is no tempo: the time base holds, the tempo is left out.
        ReportError(kTempoOutOfRange);
        trackData->AppendEmpty(delta);
        return;
    }
    trackData->AppendCommand(delta, MusicEvent::kNoChannel, kTempo, MicrosecondsPerQuarter(parameter));
}

std::size_t MFiTrack::ReadExclusive(const MFiBytes& chunk, std::size_t p) {
    const std::int32_t delta = chunk.At(p);
    // A 5-byte head plus the 16-bit length at p + 3: a length of 0x0010 makes the event 21 bytes.
    const std::size_t size = kExclusiveHead + chunk.BigEndian16(p + 3);
    // Taken from p, so pattern offsets count from the delta byte.
    const MFiBytes event = chunk.From(p);

    for (const ValuePattern& pattern : kValuePatterns) {
        if (!event.Matches(2, std::span(pattern.bytes).first(pattern.length))) continue;
        // Bit 0 of byte 9 becomes bit 6 of the value, and the low six bits of byte 10 are added:
        // bytes 0x01 and 0x05 give 69.
        const std::int32_t value = ((event.At(9) & 1) << 6) + (event.At(10) & 0x3F);
        trackData->AppendCommand(delta, MusicEvent::kNoChannel, pattern.code, value);
        return size;
    }
    for (const ChannelBitsPattern& pattern : kChannelBitsPatterns) {
        if (!event.Matches(2, std::span(pattern.bytes).first(pattern.length))) continue;
        // The first event made carries the exclusive event's delta, the others follow at
        // once; a message that makes none leaves an empty event to keep the time.
        std::int32_t pending = delta;
        const std::int32_t before = trackData->count();
        for (std::int32_t i = 0; i < kChannelCount; ++i) {
            // Bit 1 makes a high flag and bit 0 a low flag; when both are set, the high one comes
            // first.
            const std::uint8_t bits = event.At(pattern.firstChannelByte + i);
            if ((bits & 0x02) != 0) {
                trackData->AppendCommand(pending, MusicEvent::kNoChannel, kChannelFlagHigh, i);
                pending = 0;
            }
            if ((bits & 0x01) != 0) {
                trackData->AppendCommand(pending, MusicEvent::kNoChannel, kChannelFlagLow, i);
                pending = 0;
            }
        }
        if (trackData->count() == before) trackData->AppendEmpty(delta);
        return size;
    }
    // An exclusive message that fits no pattern keeps only its time.
    trackData->AppendEmpty(delta);
    return size;
}

void MFiTrack::Append(const MFiTrack& other) {
    // Counted first: a track appended to itself copies its own events once.
    const std::int32_t count = other.trackData->count();
    const std::int32_t room = MobileTrackData::kEventLimit - trackData->count();
    // A track already holding more than the limit has a negative room, clamped to 0, so nothing is
    // copied.
    const std::int32_t copied = std::min(count, std::max(room, 0));
    for (std::int32_t i = 0; i < copied; ++i) trackData->AppendCopy(other.trackData->At(i));
    if (copied < count) MobileTrackData::ReportError(MobileTrackData::kCanNotAddData);
}

void MFiTrack::RescaleTimeBase(std::int32_t newBase) {
    // kNoTimeBase is -1, so a track or target without a time base returns here unchanged.
    if (newBase == timeBase || timeBase <= 0 || newBase <= 0) return;
    const double durationFactor = static_cast<double>(newBase) / timeBase;
    for (MusicEvent& event : trackData->Events()) {
        // Integer scaling truncates: a delta of 7 becomes 14 going from 48 to 96, and 3 going from
        // 96 to 48.
        event.delta = ClampToInt32(std::int64_t{event.delta} * newBase / timeBase);
        const double duration = event.duration * durationFactor;
        // Clamped while still a double, so the conversion to a 64-bit integer cannot overflow.
        event.duration = ClampToInt32(static_cast<std::int64_t>(std::clamp(duration, -2147483648.0, 2147483647.0)));
    }
    timeBase = newBase;
}

void MFiTrack::MergeOverlappingNotes() {
    // remaining holds how many ticks each channel's latest note still sounds; last holds the index
    // of the note later overlaps join.
    std::array<std::int64_t, kChannelCount> remaining{};
    std::array<std::int32_t, kChannelCount> last{};
    for (std::int32_t i = 0; i < trackData->count(); ++i) {
        MusicEvent& event = trackData->At(i);
        // Every event, note or not, moves time on for all channels.
        for (std::int64_t& ticks : remaining) ticks = std::max<std::int64_t>(ticks - event.delta, 0);
        if (!event.IsNote() || event.channel < 0 || event.channel >= kChannelCount) continue;
        const std::int32_t c = event.channel;
        // Example: a note of 48 ticks, then one of 24 ticks 12 ticks later: 36 ticks remain, so
        // the first grows to 72 and the second becomes empty.
        if (remaining[c] > 0) {
            // Joined into the note that still sounds, which stays the one later notes join:
            // a third overlapping note must not lengthen the empty event this one becomes.
            MusicEvent& sounding = trackData->At(last[c]);
            sounding.duration = AddTicks(sounding.duration, event.duration);
            event.kind = kEmptyEvent;
            event.channel = 0;
        } else {
            last[c] = i;
        }
        // Set from the later note's own duration, also when it was joined.
        remaining[c] = event.duration;
    }
}

void MFiTrack::MergeTiedNotes() {
    const std::int32_t count = trackData->count();
    for (std::int32_t i = 0; i < count; ++i) {
        MusicEvent& note = trackData->At(i);
        if (!note.IsNote() || note.channel < 0 || note.channel >= kChannelCount) continue;
        // Drum notes are never tied.
        if (channelType[note.channel] == kDrumChannel) continue;
        std::int64_t left = note.duration;
        for (std::int32_t j = i + 1; j < count; ++j) {
            MusicEvent& next = trackData->At(j);
            // left is how long the note still sounds when event j starts; a next note starting at
            // or after its end stops the search.
            left -= next.delta;
            if (left <= 0) break;
            if (next.IsNote() && next.key == note.key && next.channel == note.channel) {
                // The note is extended to where the tied note ends: a 48-tick note and one of 30
                // ticks starting 40 ticks later leave left 8, so 48 + 30 − 8 = 70.
                note.duration = ClampToInt32(note.duration + next.duration - left);
                next.kind = kEmptyEvent;
            }
        }
    }
    // Runs once, after all ties are made.
    trackData->Purge();
}

std::int32_t MFiTrack::OctaveShift(std::int32_t code) {
    switch (code) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return -2;
        case 3:
            return -1;
        default:
            ReportError(kInvalidShift);
            return 0;
    }
}

std::int32_t MFiTrack::DrumKey(std::int32_t key, std::int32_t code) {
    // Code 3 maps keys 2-11 to MIDI 35-44, code 0 maps keys 0-36 to 45-81; codes 1 and 2 have no
    // drums.
    if (code == 3 && key >= 2 && key <= 11) return key + 33;
    if (code == 0 && key >= 0 && key <= 36) return key + 45;
    ReportOnce(kInternalError);
    return 35;
}

void MFiTrack::ReportError(ErrorCode code) { kReporter.Report(code); }

void MFiTrack::ReportOnce(ErrorCode code) { Warnings().Report(code); }

}  // namespace zamrit
