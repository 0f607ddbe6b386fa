/*
 * Each send formats a timestamped line and appends it, under batchMutex_, to a batch in memory. A
 * writer thread wakes every 100 ms, or sooner when the batch reaches 64 kB, and swaps the batch
 * out to the file under fileMutex_. Reset writes out at once. Close also stops the writer and
 * closes the file. The system's words for the first failure are kept for Problem.
 */
#include "platform/outputs/log/LogMidiOutput.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include "platform/MidiShortMessage.h"
#include "platform/TimerService.h"
#include "platform/outputs/log/MidiLogLine.h"

namespace zamrit {
namespace {

constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr std::chrono::milliseconds kWriteEvery{100};

}  // namespace

std::unique_ptr<LogMidiOutput> LogMidiOutput::Open(const std::string& path, std::string* problem) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "w"));
    if (file == nullptr) {
        // The errno left by fopen becomes the system's wording; a caller passing no pointer gets
        // only nullptr.
        if (problem != nullptr) *problem = std::error_code(errno, std::generic_category()).message();
        return nullptr;
    }
    return std::unique_ptr<LogMidiOutput>(new LogMidiOutput(path, std::move(file)));
}

// The log's times count from the moment the output is ready, after its writer has started:
// starting a thread takes a few hundred microseconds, which would otherwise show in every
// time as a delay that the caller never had.
LogMidiOutput::LogMidiOutput(std::string path, std::unique_ptr<std::FILE, CloseFile> file)
    : path_(std::move(path)), file_(std::move(file)) {
    batch_.reserve(kBatchBytes);
    writer_ = std::thread([this] { WriteInBatches(); });
    opened_ = CurrentTimerService().Now();
}

LogMidiOutput::~LogMidiOutput() {
    // The writer is joined first, so the last WriteOut is the only one touching the file; lines
    // still in the batch reach it here.
    StopWriter();
    WriteOut();
}

std::int64_t LogMidiOutput::MicrosecondsSinceOpen() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(CurrentTimerService().Now() - opened_).count();
}

bool LogMidiOutput::Append(const std::string& line) {
    std::lock_guard lock(batchMutex_);
    // Once the writer is stopping, the output is closing or closed: the line is refused and the
    // call reports false.
    if (stopping_) return false;
    batch_.append(line).push_back('\n');
    // Only a full batch wakes the writer early; a smaller one waits for the 100 ms timeout.
    if (batch_.size() >= kBatchBytes) batchGrew_.notify_one();
    return true;
}

bool LogMidiOutput::WriteOut() {
    std::lock_guard fileLock(fileMutex_);
    std::string lines;
    {
        std::lock_guard lock(batchMutex_);
        // The swap takes the batch out at once, so senders wait only for the swap, never for the
        // disk; the reserve keeps the next batch from reallocating as it grows.
        lines.swap(batch_);
        batch_.reserve(kBatchBytes);
    }
    // After Close has given the file up, this counts as success only when nothing was left to
    // write.
    if (file_ == nullptr) return lines.empty();
    // Cleared so that a failure that sets no errno leaves why_ empty instead of giving a stale
    // reason.
    errno = 0;
    if (!lines.empty() && std::fwrite(lines.data(), 1, lines.size(), file_.get()) != lines.size()) Fail(errno);
    if (std::fflush(file_.get()) != 0) Fail(errno);
    return !failed_;
}

void LogMidiOutput::Fail(int error) {
    // Only the first failure's reason is kept; later ones just leave failed_ set.
    if (!failed_ && error != 0) why_ = std::error_code(error, std::generic_category()).message();
    failed_ = true;
}

std::string LogMidiOutput::Problem() const {
    std::lock_guard fileLock(fileMutex_);
    if (!failed_) return {};
    return "The log file " + path_ + " could not be written" + (why_.empty() ? std::string() : ": " + why_);
}

void LogMidiOutput::WriteInBatches() {
    for (;;) {
        {
            std::unique_lock lock(batchMutex_);
            // The predicate also guards against spurious wakeups; on a timeout with a small batch
            // the loop falls through and writes anyway.
            batchGrew_.wait_for(lock, kWriteEvery, [this] { return stopping_ || batch_.size() >= kBatchBytes; });
            // It returns without writing; whoever called StopWriter writes the rest of the batch.
            if (stopping_) return;
        }
        WriteOut();
    }
}

void LogMidiOutput::StopWriter() {
    {
        std::lock_guard lock(batchMutex_);
        stopping_ = true;
    }
    batchGrew_.notify_one();
    // The joinable check makes a second stop harmless, as when Close runs before the destructor.
    if (writer_.joinable()) writer_.join();
}

bool LogMidiOutput::SendShort(std::uint32_t packed) {
    return Append(FormatMidiLogLine(MicrosecondsSinceOpen(), MidiShortMessage::Unpack(packed).Bytes()));
}

bool LogMidiOutput::SendLong(std::span<const std::uint8_t> message) {
    return Append(FormatMidiLogLine(MicrosecondsSinceOpen(), message));
}

// The write after the reset line puts everything sent before it on disk.
bool LogMidiOutput::Reset() { return Append(FormatMidiLogLine(MicrosecondsSinceOpen(), "reset")) && WriteOut(); }

bool LogMidiOutput::Close() {
    if (!Append(FormatMidiLogLine(MicrosecondsSinceOpen(), "close"))) return false;
    StopWriter();
    const bool written = WriteOut();
    std::lock_guard fileLock(fileMutex_);
    errno = 0;
    // release hands the pointer to fclose so that the deleter never closes it a second time; file_
    // is then null, which WriteOut checks.
    if (std::fclose(file_.release()) != 0) Fail(errno);
    return !failed_ && written;
}

}  // namespace zamrit
