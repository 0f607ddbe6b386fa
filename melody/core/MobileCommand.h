#pragma once

#include <cstdint>

namespace zamrit {

// Kinds of a mobile-melody event.
inline constexpr std::int32_t kEmptyEvent = 0;       // keeps its delta time, plays nothing
inline constexpr std::int32_t kNoteEvent = 0x10;     // a note with its duration
inline constexpr std::int32_t kCommandEvent = 0xFF;  // a command: `code` and `value`

// Codes of a mobile command (the `code` of a kind-0xFF event).
inline constexpr std::int32_t kVoice = 33;          // value: voice (program) number
inline constexpr std::int32_t kDrumMode = 34;       // value 1: drum mode, else melody mode
inline constexpr std::int32_t kVolume = 35;         // value: channel volume
inline constexpr std::int32_t kPan = 36;            // value: panpot
inline constexpr std::int32_t kTempo = 37;          // value: microseconds per quarter note
inline constexpr std::int32_t kTrackEnd = 38;       // end of the track
inline constexpr std::int32_t kPitchBend = 39;      // value: bend amount
inline constexpr std::int32_t kMasterVolume = 65;   // value: master volume
inline constexpr std::int32_t kChannelAssign = 68;  // MFi: which channel a part plays on

// Codes that the MFi readers carry along and nothing plays: each is named for the bytes it
// comes from.
inline constexpr std::int32_t kStreamMark = 69;        // value: low six bits of stream command 0xD0
inline constexpr std::int32_t kChannelValue = 71;      // value: low six bits of command 0xE7
inline constexpr std::int32_t kChannelFlagHigh = 75;   // value: a channel whose bit 1 is set
inline constexpr std::int32_t kChannelFlagLow = 76;    // value: a channel whose bit 0 is set
inline constexpr std::int32_t kExclusiveValueB1 = 77;  // value: seven bits of exclusive "71/31 B1"
inline constexpr std::int32_t kExclusiveValueB0 = 78;  // value: seven bits of exclusive "71/31 B0"

}  // namespace zamrit
