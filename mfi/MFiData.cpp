/*
 * Turns an MFi file image into up to four tracks. Each reading constructor fills `file` and calls
 * Parse, which reads the header, then the info chunks, and settles the voice type and track count.
 * It then reads the track data either as separate "trac" chunks or as one event stream. Chunk
 * reading then turns channel assignments into drum-mode commands, gives every track one time base
 * and rescales to 96. An unusable file id or voice type is reported and leaves trackCount at 0.
 */
#include "mfi/MFiData.h"

#include <algorithm>
#include <utility>

#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "mfi/MFiEventStream.h"
#include "mfi/MFiVoiceType.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 9> kTexts{{
    {MFiData::kInternalError, "Internal Error occured in MFiData!"},
    {MFiData::kTooManyTracks, "There are too many tracks!"},
    {MFiData::kVoiceMismatch, "Voice of loaded file and voice of setting does not match."},
    {MFiData::kWrongTrack, "There are an error of specifying track of MFi."},
    {MFiData::kUnknownEvent, "Unknown event has been found in MFi!"},
    {MFiData::kWrongChannel, "There are an error of specifying channel of MFi."},
    {MFiData::kAllocationError, "Error occured during memory allocation for MFi."},
    {MFiData::kArrangementError, "Error occued during data arrangement of terminal. Provablly contertion is OK."},
    {MFiData::kSixteenVoiceUnsupported, "PMD 16 voice is not supported!"},
}};

constexpr ModuleReporter kReporter{"MFDT", kTexts, "Error occured in MFiData."};

// The header length at offset 8 counts the bytes from offset 10 on, so the three type bytes at 10
// to 12 lie before the info chunks that start at 13.
constexpr std::size_t kHeaderLengthOffset = 8;
constexpr std::size_t kInfoOffset = 13;
constexpr std::int32_t kTypeBytes = 3;  // major type, minor type, voice code
constexpr std::int32_t kPlaybackTimeBase = 96;
constexpr std::int32_t kDefaultTimeBase = 48;
// Track 2, channel 1 matches slot 9 of the event stream's numbering (9 / 4 = 2, 9 mod 4 = 1), the
// slot that takes drum notes.
constexpr std::int32_t kDrumTrack = 2;
constexpr std::int32_t kDrumTrackChannel = 1;
constexpr std::int32_t kDrumKeyCorrection = 10;

// Voice types with known channel kinds: channel 9 is the drum channel, the others melody.
bool HasChannelTypes(std::int32_t voiceType) {
    return voiceType == 1 || (voiceType >= 4 && voiceType <= 9) || voiceType == 32 || voiceType == kVoiceType250 ||
           voiceType == 252 || voiceType == kVoiceType254 || voiceType == kVoiceType255;
}

// Any type not listed gives 0, which Parse reports as a voice mismatch; 6 to 9 and 32 are among
// them.
std::int32_t TrackCountOf(std::int32_t voiceType) {
    switch (voiceType) {
        case 1:
        case 252:
            return 1;
        case 4:
        case 5:
        case kVoiceType250:
        case kVoiceType254:
        case kVoiceType255:
            return 4;
        default:
            return 0;
    }
}

MusicEvent DrumModeCommand(std::int32_t channel, std::int32_t value) {
    MusicEvent event(0);
    event.kind = kCommandEvent;
    event.code = kDrumMode;
    event.channel = channel;
    event.value = value;
    return event;
}

constexpr std::int32_t kInsertBefore = 2;  // InsertAt mode: at the position itself

}  // namespace

MFiData::MFiData(std::int32_t type, std::uint32_t bufferSize)
    : file(bufferSize),
      header(std::make_unique<MFiHeader>(type)),
      info(std::make_unique<MFiInfo>(type, "no title", "no copyright", 0)),
      trackCount(1),
      voiceType(type) {
    tracks[0] = std::make_unique<MFiTrack>(0, type);
    tracks[0]->channelType.fill(MFiTrack::kMelodyChannel);
}

MFiData::MFiData(const std::string& fileName, std::int32_t type) : file(kFileCapacity), voiceType(type) {
    // If the file length stays 0, Parse never runs; header, info and tracks stay null and
    // trackCount stays 0.
    LoadFile(fileName, file, kFileCapacity);
    if (file.length > 0) Parse(type);
}

MFiData::MFiData(std::span<const std::uint8_t> image, std::int32_t type, std::uint32_t capacity)
    : file(capacity), voiceType(type) {
    // An image longer than `capacity` is cut: 0x70000 bytes with the default capacity keep
    // 0x60000.
    const std::size_t length = std::min<std::size_t>(image.size(), capacity);
    file.block = AllocBlock(length);
    std::copy_n(image.begin(), length, file.block.data());
    file.length = static_cast<std::int32_t>(length);
    if (file.length > 0) Parse(type);
}

MFiBytes MFiData::Image() const {
    // A negative length counts as 0. The view still spans the whole capacity, so reads past the
    // loaded bytes give zeros.
    const std::size_t loaded =
        std::min<std::size_t>(file.block.size(), static_cast<std::size_t>(std::max(file.length, 0)));
    return MFiBytes(file.block.bytes().first(loaded), file.capacity);
}

void MFiData::Parse(std::int32_t requestedVoiceType) {
    voiceType = requestedVoiceType;
    const MFiBytes image = Image();
    header = std::make_unique<MFiHeader>(image);
    // With an unknown file id nothing more is read; trackCount stays 0, so GetTrack gives nullptr
    // for every index.
    if (header->voiceType == kWrongFileId) {
        voiceType = kWrongFileId;
        return;
    }
    voiceType = header->voiceType;

    const auto headerLength = static_cast<std::int32_t>(image.BigEndian16(kHeaderLengthOffset));
    // Example: header length 48 gives a 45-byte info area from offset 13, ending at 58, where the
    // track data begins (48 + 10).
    info = std::make_unique<MFiInfo>(image.From(kInfoOffset), headerLength - kTypeBytes);
    // A type-254 file of "vers" 0200 is read as type 250; any other is reported but still read as
    // a 254 event stream.
    if (voiceType == kVoiceType254) {
        if (info->VersionIs("0200")) {
            voiceType = kVoiceType250;
        } else {
            ReportError(kSixteenVoiceUnsupported);
        }
    }

    trackCount = TrackCountOf(voiceType);
    if (trackCount == 0) {
        ReportError(kVoiceMismatch);
        return;
    }
    const std::size_t trackData = static_cast<std::size_t>(headerLength) + 10;
    if (voiceType == kVoiceType250 || voiceType == kVoiceType254) {
        // The stream runs to the loaded length; a header that claims more than was loaded gives a
        // length of 8 or less, and no event is read.
        ReadEventStream(trackData, std::int64_t{file.length} - static_cast<std::int64_t>(trackData));
    } else {
        ReadTrackChunks(trackData);
    }
}

void MFiData::ReadTrackChunks(std::size_t offset) {
    // Types without channel types give every track all-zero channel types; the others get melody
    // channels with 9 as drums, the same array for each track.
    MFiTrack::ChannelTypes sharedTypes{};
    if (HasChannelTypes(voiceType)) {
        sharedTypes.fill(MFiTrack::kMelodyChannel);
        sharedTypes[9] = MFiTrack::kDrumChannel;
    }
    const MFiBytes image = Image();
    for (std::int32_t i = 0; i < trackCount; ++i) {
        tracks[i] = std::make_unique<MFiTrack>(image.From(offset), i, voiceType, sharedTypes);
        offset += static_cast<std::size_t>(tracks[i]->size);
    }
    MoveChannelAssignments();
    // The common time base is set before rescaling, so every track is scaled to 96 from the same
    // base.
    UseCommonTimeBase();
    for (std::int32_t i = 0; i < trackCount; ++i) tracks[i]->RescaleTimeBase(kPlaybackTimeBase);
    if (trackCount == kMaxTracks) SetDefaultDrumChannel();
}

void MFiData::MoveChannelAssignments() {
    for (std::int32_t t = 0; t < trackCount; ++t) {
        MobileTrackData& events = *tracks[t]->trackData;
        for (std::int32_t i = 0; i < events.count(); ++i) {
            MusicEvent& event = events.At(i);
            if (!event.IsCommand(kChannelAssign)) continue;
            // Bits 3 and up give the channel number and bit 0 the drum bit; bits 1 and 2 are not
            // used. Example: 0x49 gives number 9 and drum bit 1.
            const std::int32_t number = event.value >> 3;
            const std::int32_t drumBit = event.value & 1;
            // The assignment stays as an empty event so its delta time still counts.
            event.kind = kEmptyEvent;
            event.channel = 0;
            const std::int32_t target = number / MFiTrack::kTrackChannels;
            // An assignment that names a track the file lacks is reported and only emptied.
            if (target >= kMaxTracks || target >= trackCount) {
                ReportError(kWrongTrack);
                continue;
            }
            MobileTrackData& targetEvents = *tracks[target]->trackData;
            const std::int32_t before = targetEvents.count();
            // Position 0 puts the drum-mode command at the front of the target track, so it holds
            // from the start.
            targetEvents.InsertAt(0, kInsertBefore, DrumModeCommand(number % MFiTrack::kTrackChannels, drumBit));
            // An insertion in front of this very event moves it one place on.
            if (target == t && targetEvents.count() > before) ++i;
        }
    }
}

void MFiData::UseCommonTimeBase() {
    // The last track with its own time base wins: none, 96, none, 48 give 48 to all. With none at
    // all, 48.
    std::int32_t timeBase = kDefaultTimeBase;
    for (std::int32_t i = 0; i < trackCount; ++i) {
        if (tracks[i]->timeBase != MFiTrack::kNoTimeBase) timeBase = tracks[i]->timeBase;
    }
    for (std::int32_t i = 0; i < trackCount; ++i) tracks[i]->timeBase = timeBase;
}

void MFiData::SetDefaultDrumChannel() {
    MobileTrackData& drums = *tracks[kDrumTrack]->trackData;
    const auto events = std::as_const(drums).Events();
    const bool hasDrumMode = std::any_of(events.begin(), events.end(), [](const MusicEvent& event) {
        return event.IsCommand(kDrumMode) && event.channel == kDrumTrackChannel;
    });
    // A drum-mode command for channel 1 already in track 2, such as one moved there from an
    // assignment, leaves the track as it is.
    if (hasDrumMode) return;
    drums.InsertAt(0, kInsertBefore, DrumModeCommand(kDrumTrackChannel, 1));
    // Files of "vers" 0300 already number their drums for playback.
    if (info->VersionIs("0300")) return;
    // Example: drum key 45 on channel 1 becomes 35.
    for (MusicEvent& event : drums.Events()) {
        if (event.IsNote() && event.channel == kDrumTrackChannel) {
            event.key -= kDrumKeyCorrection;
        }
    }
}

void MFiData::ReadEventStream(std::size_t offset, std::int64_t streamLength) {
    for (std::int32_t i = 0; i < kMaxTracks; ++i) tracks[i] = std::make_unique<MFiTrack>(i, voiceType);
    MFiEventStream stream{std::span<const std::unique_ptr<MFiTrack>, kMaxTracks>(tracks)};
    stream.Read(Image().From(offset), streamLength);
    for (std::int32_t i = 0; i < kMaxTracks; ++i) {
        MFiTrack& track = *tracks[i];
        // A stream without a tempo command counts at the time base of a file without one.
        if (track.timeBase == MFiTrack::kNoTimeBase) track.timeBase = kDefaultTimeBase;
        track.RescaleTimeBase(kPlaybackTimeBase);
    }
}

MFiTrack* MFiData::GetTrack(std::int32_t index) {
    return index >= 0 && index < trackCount ? tracks[index].get() : nullptr;
}

const MFiTrack* MFiData::GetTrack(std::int32_t index) const {
    return index >= 0 && index < trackCount ? tracks[index].get() : nullptr;
}

void MFiData::ToMobileData(MobileData& target) const {
    // Only the first trackCount tracks are added; the target's time base matches the 96 they were
    // rescaled to.
    for (std::int32_t i = 0; i < trackCount; ++i) target.AddTrack(*tracks[i]->trackData);
    target.timeBase = kPlaybackTimeBase;
}

void MFiData::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
