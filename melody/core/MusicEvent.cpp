/*
 * Stores and copies an event's data bytes and reports MUEV codes. SetData and CopyFrom each make a
 * fresh block through CopyOfData, so two events never share one. DataBytes clamps the readable
 * length to both dataLength and the block size.
 */
#include "melody/core/MusicEvent.h"

#include <algorithm>
#include <array>

#include "melody/core/ModuleReporter.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 2> kTexts{{
    {MusicEvent::kDataTooLarge,
     "Event data size is too large! If it includes MFi terminal tone data, it would not be a "
     "problem."},
    {MusicEvent::kEventDataError, "Error occured in event data!"},
}};

constexpr ModuleReporter kReporter{"MUEV", kTexts, "Error occured in MusicEvent!"};

// A block of the data bytes with 8 zero bytes after them.
Block CopyOfData(std::span<const std::uint8_t> bytes) {
    // The 8 extra bytes stay zero from AllocBlock, so a reader running past the data sees zeros.
    Block block = AllocBlock(bytes.size() + 8);
    std::copy(bytes.begin(), bytes.end(), block.data());
    return block;
}

}  // namespace

std::span<const std::uint8_t> MusicEvent::DataBytes() const {
    if (data.empty() || dataLength <= 0) return {};
    // Clamped to the block, so a dataLength larger than the stored bytes never reads past them.
    const auto length = std::min(static_cast<std::size_t>(dataLength), data.size());
    return {data.data(), length};
}

void MusicEvent::SetData(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    data = CopyOfData(bytes);
    dataLength = static_cast<std::int32_t>(bytes.size());
    if (bytes.size() > kLargeDataLength) ReportError(kDataTooLarge);
}

void MusicEvent::CopyFrom(const MusicEvent& other) {
    delta = other.delta;
    // An empty source frees this event's block. dataLength is still copied below, so it can be
    // nonzero while the event has no data.
    if (other.data.empty()) {
        FreeData();
    } else {
        data = CopyOfData(other.DataBytes());
    }
    dataLength = other.dataLength;
    kind = other.kind;
    key = other.key;
    duration = other.duration;
    velocity = other.velocity;
    code = other.code;
    value = other.value;
}

void MusicEvent::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
