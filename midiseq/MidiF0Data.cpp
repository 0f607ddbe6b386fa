/*
 * Keeps a format-0 sequence's division and time signature and hands the event work to its track:
 * rescaling, finalising and reading the time signature. TrimLeadingMeasures uses the measure
 * length to cut whole silent measures from the front. Errors go through a module reporter tagged
 * M0DT. The one warning goes through a once-only reporter built on that same reporter, and each
 * new sequence passes it kClearAll.
 */
#include "midiseq/MidiF0Data.h"

#include <algorithm>
#include <array>
#include <limits>

#include "melody/core/MidiEventKind.h"
#include "melody/core/MobileCommand.h"
#include "melody/core/ModuleReporter.h"
#include "melody/core/MusicConversions.h"
#include "melody/core/OnceOnlyWarnings.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 9> kTexts{{
    {MidiF0Data::kNotFormat0, "This file is not Format 0!"},
    {MidiF0Data::kCanNotOpenFile, "Can not open the file!"},
    {MidiF0Data::kInvalidTrackCount, "The number of track is invalid! in MidiF0Data!"},
    {MidiF0Data::kNotMidiFile, "This is not a MIDI file. Or maybe mac binary is attached to the file!"},
    {MidiF0Data::kInternalError, "Internal error occured in MidiF0Data!"},
    {MidiF0Data::kInvalidMeasureCount, "The number of measure is invalid!"},
    {MidiF0Data::kWrongMusicInfo, "Musical information is wrong!"},
    {MidiF0Data::kStopError, "Error occured during stop process!"},
    {MidiF0Data::kInvalidTrackEnd, "The end of track is invalid!"},
}};

constexpr ModuleReporter kReporter{"M0DT", kTexts, "Error occurred in MidiF0Data!"};

constexpr std::array<ErrorText, 1> kWarnings{{
    {MidiF0Data::kTimeSignPlace, "拍子記号の位置が異常です。"},
}};

// The once-only reporter is a function-local static, built on first use and shared by every
// sequence.
OnceOnlyWarnings& Warnings() {
    static OnceOnlyWarnings warnings(kReporter, kWarnings);
    return warnings;
}

}  // namespace

// A negative capacity becomes 0 for the file buffer, while the track gets the capacity as given.
// The track starts under construction, like the sequence's own state.
MidiF0Data::MidiF0Data(std::int32_t capacity)
    : fileBuffer(static_cast<std::uint32_t>(std::max(capacity, 0))), track(std::make_unique<MidiTrackData>(capacity)) {
    ReportOnce(OnceOnlyWarnings::kClearAll);
    track->state = MidiTrackData::kStateUnderConstruction;
}

std::int32_t MidiF0Data::SetDivision(std::int32_t newDivision, std::int32_t mode) {
    // The track is rescaled from the old division before the new one is stored, since Rescale
    // needs both.
    const std::int32_t result = track->Rescale(division, newDivision, mode);
    division = newDivision;
    return result;
}

void MidiF0Data::Finalize() {
    if (state != kStateUnderConstruction) {
        ReportError(kInternalError);
        return;
    }
    // The track is finalised first; the sequence is marked ready only after that.
    track->Finalize();
    state = kStateReady;
}

std::int32_t MidiF0Data::MeasureLength() const {
    std::int32_t signature = timeSignature;
    // A signature of 0 means the sequence has none of its own. The track's first time-signature
    // event is used instead; if there is none, 0 goes to MeasureTicks.
    if (signature == 0) track->FindTimeSignature(signature);
    return MeasureTicks(signature, division);
}

std::int32_t MidiF0Data::TrimLeadingMeasures() {
    // A ready track's notes are already note-ons, while a track under construction still holds
    // note events with durations. The kind looked for follows the state.
    std::int32_t firstNoteKind = 0;
    if (state == kStateReady) {
        firstNoteKind = kMidiNoteOn;
    } else if (state == kStateUnderConstruction) {
        firstNoteKind = kNoteEvent;
    } else {
        ReportError(kInternalError);
        return 0;
    }

    // The ticks are summed up to and including the first note. With no note at all, the sum is the
    // whole track's length.
    std::int64_t firstNoteTick = 0;
    for (const auto& event : track->Events()) {
        firstNoteTick += event.delta;
        if (event.kind == firstNoteKind) break;
    }
    const std::int64_t measure = MeasureLength();  // at least 1
    // The first note's tick is rounded down to whole measures. With a measure of 1920, a first
    // note at 2000 trims 1920, and one at 1900 trims nothing.
    const std::int64_t trim = firstNoteTick / measure * measure;
    if (trim <= 0) return 0;

    // Events wholly inside the trim keep their place with delta 0, and the first event past it
    // keeps only its excess. For example, deltas 1000 and 1000 with a trim of 1920 become 0 and
    // 80.
    std::int64_t tick = 0;
    for (std::int32_t i = 0; i < track->count(); ++i) {
        MusicEvent& event = track->At(i);
        tick += event.delta;
        if (tick > trim) {
            event.delta = static_cast<std::int32_t>(tick - trim);
            break;
        }
        event.delta = 0;
    }
    // The trimmed ticks are summed in 64 bits and capped at the 32-bit maximum when returned.
    return static_cast<std::int32_t>(std::min<std::int64_t>(trim, std::numeric_limits<std::int32_t>::max()));
}

void MidiF0Data::ReportError(ErrorCode code) { kReporter.Report(code); }

void MidiF0Data::ReportOnce(ErrorCode code) { Warnings().Report(code); }

}  // namespace zamrit
