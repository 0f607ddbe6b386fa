#pragma once

#include <cstdint>

namespace zamrit {

// Byte 1 of an MFi event that is a command rather than a note.
inline constexpr std::uint8_t kMFiCommandStatus = 0xFF;

// Byte 2 of an MFi command event. The "trac" chunks and the single event
// stream of voice types 250 and 254 share these bytes; where the two readers take a command
// differently, both ways are noted.
enum class MFiCommand : std::uint8_t {
    kMasterVolume = 0xB0,     // parameter: master volume
    kUnknownB1 = 0xB1,        // reported as an unknown event, keeps its time
    kChannelAssign = 0xBA,    // parameter: channel number × 8 + drum bit
    kTempoFirst = 0xC0,       // 0xC0-0xCF: tempo; low four bits the time base, parameter the bpm
    kTempoReservedC7 = 0xC7,  // a track takes 0xC7 and 0xCF as out of range
    kTempoReservedCF = 0xCF,
    kTempoLast = 0xCF,
    kMarkD0 = 0xD0,   // the stream keeps its low six bits; a track only its time
    kSkipD1 = 0xD1,   // no event: a track drops its delta, the stream carries it on
    kEmptyDC = 0xDC,  // 0xDC-0xDF: time only
    kEmptyDD = 0xDD,
    kEmptyDE = 0xDE,
    kEmptyDF = 0xDF,         // the stream carries its ticks on to the next event
    kProgram = 0xE0,         // parameter: bank-less program number in the low six bits
    kBank = 0xE1,            // parameter bit 0: the channel's bank
    kVolume = 0xE2,          // low six bits: channel volume / 2
    kPan = 0xE3,             // low six bits: panpot / 2
    kPitchBend = 0xE4,       // low six bits: bend / 2 (the stream keeps only the time)
    kChannelMap = 0xE5,      // low four bits: the channel a part plays on (9: drums)
    kInvalidE6 = 0xE6,       // reported as invalid data, keeps its time
    kChannelValueE7 = 0xE7,  // low six bits kept as a channel command
    kEmptyE8 = 0xE8,         // 0xE8-0xEA: time only
    kEmptyE9 = 0xE9,
    kEmptyEA = 0xEA,
    kLong = 0xF0,       // 46 bytes long: a head and 42 skipped bytes
    kVibrato = 0xF1,    // not supported: reported, keeps its time
    kExclusive = 0xFF,  // 16-bit length, then that many bytes
};

}  // namespace zamrit
