/*
 * Wraps one MIDI output handle from the current MidiOutService. Open obtains the handle. The note,
 * program and short-message calls pack channel messages into one 32-bit word. SendExclusive
 * rebuilds a stored exclusive record in a 256-byte block, and Close resets and releases the
 * handle. Every send checks the handle first, so calls after a failed open or after Close send
 * nothing. Failures go through this module's reporter with the MDCT texts below.
 */
#include "midiout/MidiControler.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "melody/core/ErrorReporting.h"
#include "melody/core/MidiEventKind.h"
#include "melody/core/ModuleReporter.h"
#include "platform/outputs/ScopedMidiOutService.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 5> kTexts{{
    {MidiControler::kCanNotOpen, "Can not open Midi device!"},
    {MidiControler::kCanNotClose, "Can not close Midi device!"},
    {MidiControler::kCanNotChangeTone, "Can not change tone with Midi device!"},
    {MidiControler::kCanNotSendExclusive, "Can not send system exclusive with midi device!"},
    {MidiControler::kInvalidParameter, "Invalid parameter in Midi!"},
}};

constexpr ModuleReporter kReporter{"MDCT", kTexts, "Error occured in MidiControler!"};

constexpr auto kExclusiveStart = static_cast<std::uint8_t>(kMidiExclusive);

// A machine without any MIDI output says so once per run of the program.
std::atomic<bool> noDeviceUnreported{true};

// Keeps the low byte of each value, with status in the lowest byte: status 0x90, data1 60 and
// data2 100 give 0x00643C90.
std::uint32_t PackShortMessage(std::int32_t status, std::int32_t data1, std::int32_t data2) {
    return (static_cast<std::uint32_t>(status) & 0xFF) | (static_cast<std::uint32_t>(data1) & 0xFF) << 8 |
           (static_cast<std::uint32_t>(data2) & 0xFF) << 16;
}

}  // namespace

MidiControler::MidiControler(std::int32_t deviceId) { Open(deviceId); }

MidiControler::~MidiControler() = default;

void MidiControler::ResetNoDeviceReportForTesting() { noDeviceUnreported = true; }

void MidiControler::Open(std::int32_t deviceId) {
    MidiOutService& service = CurrentMidiOutService();
    // Any earlier handle is released first, so a failed reopen leaves the object closed.
    handle.reset();
    if (service.DeviceCount() == 0) {
        // exchange clears the flag and returns its old value, so only the first caller, on any
        // thread, reports the missing device.
        if (noDeviceUnreported.exchange(false)) {
            ReportError(kCanNotOpen);
            service.ExplainOpenFailure();
        }
        return;
    }
    handle = service.Open(deviceId);
    // When the mapper can not be opened, device 0 is tried before the failure is reported.
    if (handle == nullptr && deviceId == MidiOutService::kMidiMapper) handle = service.Open(0);
    if (handle == nullptr) {
        ReportError(kCanNotOpen);
        service.ExplainOpenFailure();
    }
}

void MidiControler::Close() {
    if (handle == nullptr) return;
    if (!handle->Reset()) ReportError(kCanNotClose);
    if (!handle->Close()) {
        ReportError(kCanNotClose);
        // What the device could not do, such as the file it could not finish, and why.
        const std::string problem = handle->Problem();
        if (!problem.empty()) ShowErrorMessage(problem);
    }
    // The handle is dropped even when reset or close failed, so IsOpen turns false either way.
    handle.reset();
}

bool MidiControler::NoteOn(std::int32_t note, std::int32_t velocity, std::int32_t channel) {
    // Velocity is cut to its low byte and then capped: 200 becomes 127, and 100 stays 100.
    const std::int32_t velocityByte = std::min(velocity & 0xFF, 127);
    return SendShortMessage(velocityByte, note, kMidiNoteOn + channel);
}

bool MidiControler::NoteOff(std::int32_t note, std::int32_t channel) {
    return SendShortMessage(0, note, kMidiNoteOff + channel);
}

void MidiControler::ProgramChange(std::int32_t program, std::int32_t channel) {
    if (!SendShortMessage(0, program, kMidiProgramChange + channel)) ReportError(kCanNotChangeTone);
}

// The arguments run data2, data1, status, the reverse of the packed order; NoteOff and
// ProgramChange pass 0 as data2.
bool MidiControler::SendShortMessage(std::int32_t data2, std::int32_t data1, std::int32_t status) {
    return handle != nullptr && handle->SendShort(PackShortMessage(status, data1, data2));
}

void MidiControler::SendGeneralMidiOn() {
    // This record starts with F0, so SendExclusive drops its second byte: 7 bytes are stored and 6
    // are sent.
    static constexpr std::array<std::uint8_t, 7> kStored{0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    SendExclusive(static_cast<std::int32_t>(kStored.size()), kStored);
}

void MidiControler::SendExclusive(std::int32_t length, std::span<const std::uint8_t> stored) {
    // A record claiming more bytes than it holds, or a message that does not fit the 256-byte
    // block it is sent from, is refused rather than read or written past its end.
    if (length < 1 || static_cast<std::size_t>(length) > stored.size()) {
        ReportError(kInvalidParameter);
        return;
    }
    const std::span<const std::uint8_t> record = stored.first(static_cast<std::size_t>(length));
    const bool withLengthByte = record[0] == kExclusiveStart;
    if (withLengthByte && record.size() < 2) {
        ReportError(kInvalidParameter);
        return;
    }
    // With a length byte the message is one byte shorter than the record: a 7-byte record sends F0
    // followed by record bytes 2 to 6, 6 bytes in all.
    const std::size_t messageLength = withLengthByte ? record.size() - 1 : record.size();
    if (messageLength > kExclusiveBlockSize) {
        ReportError(kInvalidParameter);
        return;
    }

    // The block is zero-filled, but only its first messageLength bytes are passed to SendLong.
    std::array<std::uint8_t, kExclusiveBlockSize> block{};
    if (withLengthByte) {
        block[0] = kExclusiveStart;
        std::copy(record.begin() + 2, record.end(), block.begin() + 1);
    } else {
        std::copy(record.begin(), record.end(), block.begin());
    }
    // A device that does not take the message ends the send without a report.
    if (handle != nullptr) static_cast<void>(handle->SendLong(std::span(block).first(messageLength)));
}

void MidiControler::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
