/*
 * Streams 16-bit samples to a file through an AtomicFileWriter. Create opens the file and writes a
 * header that counts no data. Each Write checks the frame-rounded byte limit, then appends the raw
 * samples. Finish writes the header again over the first one, now with the real data size, and
 * then commits the file or discards it. The first failure is kept in problem_ and stops every
 * later Write. Finish runs only once, and the destructor calls it with keep, so a writer dropped
 * without a failure commits what it holds.
 */
#include "platform/WavFileWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zamrit {
namespace {

constexpr std::uint64_t kBytesPerSample = 2;

// Low byte first: 1036 over 4 bytes is stored as 0C 04 00 00.
void PutLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// "6 h 45 min 47 s": the longest sound a file holds, as the refusal tells it.
std::string HoursMinutesSeconds(std::uint64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu h %llu min %llu s", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    return text;
}

}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::Create(const std::string& path, int sampleRate, int channels,
                                                     std::string* problem, std::uint64_t maxDataBytes) {
    auto file = std::make_unique<AtomicFileWriter>(path);
    if (!file->IsOpen()) {
        if (problem != nullptr) *problem = file->Problem();
        return nullptr;
    }
    std::unique_ptr<WavFileWriter> writer(
        new WavFileWriter(std::move(file), sampleRate, channels, std::min(maxDataBytes, kMaxDataBytes)));
    // A header counting no data reserves the file's first 44 bytes, which Finish later overwrites
    // with the real sizes.
    if (!writer->WriteHeader(0)) {
        if (problem != nullptr) *problem = writer->Problem();
        // Discards the partly written file rather than committing it.
        writer->Finish(false);
        return nullptr;
    }
    return writer;
}

WavFileWriter::WavFileWriter(std::unique_ptr<AtomicFileWriter> file, int sampleRate, int channels,
                             std::uint64_t maxDataBytes)
    : file_(std::move(file)), sampleRate_(sampleRate), channels_(channels), maxDataBytes_(maxDataBytes) {}

WavFileWriter::~WavFileWriter() { Finish(); }

bool WavFileWriter::Fail(std::string problem) {
    // Only the first reason is kept; returning false lets callers end with return Fail(...).
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
}

// RIFF header, "fmt " chunk of 16 bytes (PCM, channels, rate, byte rate, block align, 16 bits),
// then the "data" chunk header.
bool WavFileWriter::WriteHeader(std::uint32_t dataBytes) {
    std::array<std::uint8_t, 44> header{'R', 'I', 'F', 'F', 0,   0,  0, 0, 'W', 'A', 'V',
                                        'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,   1,   0};
    const auto channels = static_cast<std::uint32_t>(channels_);
    const auto rate = static_cast<std::uint32_t>(sampleRate_);
    // The RIFF size counts everything after its own 8 bytes, which is 36 header bytes plus the
    // data, so 1000 data bytes give 1036.
    PutLittleEndian(&header[4], 36 + dataBytes, 4);
    PutLittleEndian(&header[22], channels, 2);
    PutLittleEndian(&header[24], rate, 4);
    // Byte rate and block align for 16-bit samples: 44100 Hz stereo gives 176400 bytes per second
    // and 4 bytes per frame.
    PutLittleEndian(&header[28], rate * channels * 2, 4);
    PutLittleEndian(&header[32], channels * 2, 2);
    PutLittleEndian(&header[34], 16, 2);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    PutLittleEndian(&header[40], dataBytes, 4);
    // Written first at the file's start, then filled in over itself.
    const bool written = headerWritten_ ? file_->WriteAt(0, header) : file_->Write(header);
    headerWritten_ = true;
    return written || Fail(file_->Problem());
}

// Whole frames only, so that the header never counts part of one.
std::uint64_t WavFileWriter::MaxSamples() const {
    const auto channels = static_cast<std::uint64_t>(channels_);
    // With a limit of 10 bytes and 2 channels, 10 bytes hold 5 samples, rounded down to 2 whole
    // frames, so 4 samples.
    return maxDataBytes_ / kBytesPerSample / channels * channels;
}

bool WavFileWriter::Write(std::span<const std::int16_t> samples) {
    if (finished_ || !problem_.empty()) return false;
    // Checked before any byte is written, so a refused block leaves the file at its last whole
    // write.
    if (samplesWritten_ + samples.size() > MaxSamples()) {
        const std::uint64_t framesPerSecond = static_cast<std::uint64_t>(sampleRate_);
        // At the full limit in stereo at 44100 Hz this is 1073741814 frames, which is 24347 whole
        // seconds.
        return Fail("a WAV file holds at most " +
                    HoursMinutesSeconds(MaxSamples() / static_cast<std::uint64_t>(channels_) / framesPerSecond) +
                    " of sound at " + std::to_string(sampleRate_) + " Hz, and the piece is longer");
    }
    // Samples are stored little-endian, as this machine holds them.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                              samples.size_bytes());
    if (!file_->Write(bytes)) return Fail(file_->Problem());
    samplesWritten_ += samples.size();
    return true;
}

bool WavFileWriter::Finish(bool keep) {
    if (finished_) return false;
    finished_ = true;
    // The header is rewritten in place with the count of sample bytes before Commit. If that write
    // fails, Fail has already set problem_, so only a failed Commit takes its reason below.
    if (keep && problem_.empty() && WriteHeader(static_cast<std::uint32_t>(samplesWritten_ * kBytesPerSample)) &&
        file_->Commit()) {
        return true;
    }
    if (keep && problem_.empty()) Fail(file_->Problem());
    // Every path other than a committed file ends here, keep=false included.
    file_->Discard();
    return false;
}

}  // namespace zamrit
