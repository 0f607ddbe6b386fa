/*
 * Fakes MIDI outputs for tests. Open logs every requested id and hands out a Device only for the
 * mapper or an id below the device count that was not refused. Each Device shares the service's
 * Record and appends one formatted line per call, timed from its own open. The getters copy the
 * vectors under the Record's mutex.
 */
#include "platform/testing/RecordingMidiOutService.h"

#include <chrono>

#include "platform/ManualClock.h"
#include "platform/MidiShortMessage.h"
#include "platform/TimerService.h"
#include "platform/outputs/log/MidiLogLine.h"

namespace zamrit {

// The shared Record lets a device keep logging even after the service is gone.
class RecordingMidiOutService::Device final : public MidiOutput {
public:
    // Each device's times count from its own construction, not from the service's.
    explicit Device(std::shared_ptr<Record> record)
        : record_(std::move(record)), opened_(CurrentTimerService().Now()) {}

    bool SendShort(std::uint32_t packed) override {
        // Unpacked to bytes so that short and long messages log in the same form.
        return Add(FormatMidiLogLine(Elapsed(), MidiShortMessage::Unpack(packed).Bytes()));
    }
    bool SendLong(std::span<const std::uint8_t> message) override { return Add(FormatMidiLogLine(Elapsed(), message)); }
    bool Reset() override { return Add(FormatMidiLogLine(Elapsed(), "reset")); }
    // Close only logs; later calls still log, and every call returns true.
    bool Close() override { return Add(FormatMidiLogLine(Elapsed(), "close")); }

private:
    std::int64_t Elapsed() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(CurrentTimerService().Now() - opened_).count();
    }
    bool Add(std::string line) {
        std::lock_guard lock(record_->mutex);
        record_->lines.push_back(std::move(line));
        return true;
    }

    std::shared_ptr<Record> record_;
    ClockTime opened_;
};

RecordingMidiOutService::RecordingMidiOutService(std::uint32_t deviceCount) : deviceCount_(deviceCount) {}

void RecordingMidiOutService::RefuseOpen(std::int32_t id) {
    // refused_ shares the Record's mutex with Open, which reads it.
    std::lock_guard lock(record_->mutex);
    refused_.insert(id);
}

std::uint32_t RecordingMidiOutService::DeviceCount() { return deviceCount_; }

std::unique_ptr<MidiOutput> RecordingMidiOutService::Open(std::int32_t id) {
    std::lock_guard lock(record_->mutex);
    record_->requests.push_back(id);
    // The mapper id exists whatever the count; the cast comes only after the sign check.
    const bool exists = id == kMidiMapper || (id >= 0 && static_cast<std::uint32_t>(id) < deviceCount_);
    // A missing or refused id stays in requests but is left out of opened.
    if (!exists || refused_.count(id) != 0) return nullptr;
    record_->opened.push_back(id);
    return std::make_unique<Device>(record_);
}

std::vector<std::int32_t> RecordingMidiOutService::OpenRequests() const {
    std::lock_guard lock(record_->mutex);
    return record_->requests;
}

std::vector<std::int32_t> RecordingMidiOutService::OpenedDevices() const {
    std::lock_guard lock(record_->mutex);
    return record_->opened;
}

std::vector<std::string> RecordingMidiOutService::Lines() const {
    std::lock_guard lock(record_->mutex);
    return record_->lines;
}

std::vector<std::string> RecordingMidiOutService::Messages() const {
    std::vector<std::string> messages = Lines();
    // Drops the text up to and including the first space, which is the time. With no space, npos +
    // 1 is 0 and nothing is erased.
    for (std::string& line : messages) line.erase(0, line.find(' ') + 1);
    return messages;
}

}  // namespace zamrit
