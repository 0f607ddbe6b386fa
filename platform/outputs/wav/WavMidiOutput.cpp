/*
 * Renders the built-in synthesizer into a WAV file, with the file's sample 0 at the moment of the
 * open. Before each message and at the close, RenderUntilNow writes every frame due up to the
 * timer service's present, so the message lands at that instant's sample. An optional pacer thread
 * does the same every 20 ms. All rendering and the closed_ flag are guarded by mutex_. Close stops
 * the pacer before returning the engine, and only then finishes the file.
 */
#include "platform/outputs/wav/WavMidiOutput.h"

#include <algorithm>
#include <chrono>

#include "platform/TimerService.h"

namespace zamrit {
namespace {

// Stereo: buffer_ holds two int16 samples per frame, 2048 in all.
constexpr std::size_t kFramesPerRender = 1024;
// Time between the pacer's renders when no message comes; Close's notify ends a wait early.
constexpr std::chrono::milliseconds kPacingInterval{20};

}  // namespace

std::unique_ptr<WavMidiOutput> WavMidiOutput::Open(const std::string& path, const std::string& soundFont, bool paced,
                                                   std::string* problem, KeepFile keep, Closed closed) {
    // Collects either the font failure or the writer's reason, so that one null check on writer
    // covers both failures.
    std::string why;
    SynthEngineCache::Loan engine = SynthEngines().Lend(soundFont);
    std::unique_ptr<WavFileWriter> writer;
    if (!engine) {
        why = "FluidSynth can not load the SoundFont " + soundFont;
    } else {
        writer = WavFileWriter::Create(path, FluidSynthEngine::kSampleRate, 2, &why);
    }
    if (writer == nullptr) {
        if (problem != nullptr) *problem = why;
        return nullptr;
    }
    std::unique_ptr<WavMidiOutput> output(new WavMidiOutput(
        path, std::move(engine), std::move(writer), CurrentTimerService().Now(), std::move(keep), std::move(closed)));
    // The thread gets a raw pointer; the destructor's Close joins it before any member is
    // destroyed.
    if (paced) output->pacer_ = std::thread([raw = output.get()] { raw->Pace(); });
    return output;
}

WavMidiOutput::WavMidiOutput(std::string path, SynthEngineCache::Loan engine, std::unique_ptr<WavFileWriter> writer,
                             ClockTime opened, KeepFile keep, Closed closed)
    : path_(std::move(path)),
      engine_(std::move(engine)),
      writer_(std::move(writer)),
      opened_(opened),
      buffer_(kFramesPerRender * 2),
      keep_(std::move(keep)),
      onClosed_(std::move(closed)) {}

WavMidiOutput::~WavMidiOutput() { Close(); }

void WavMidiOutput::RenderUntilNow() {
    // Frames due = elapsed microseconds × sample rate / 1000000, multiplied first and truncated.
    // At a rate of 48000, 500000 µs gives 24000 frames; a fractional frame waits for a later call.
    const auto elapsed = CurrentTimerService().Now() - opened_;
    const auto due = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                                                FluidSynthEngine::kSampleRate / 1000000);
    // Chunks of at most kFramesPerRender: 2500 frames due from 0 render as 1024, 1024 and 452.
    while (writer_->FramesWritten() < due) {
        const std::size_t frames = std::min<std::uint64_t>(kFramesPerRender, due - writer_->FramesWritten());
        const std::span<std::int16_t> chunk(buffer_.data(), frames * 2);
        engine_->Render(chunk);
        // A failed write is told at the close; the music goes on meanwhile.
        if (!writer_->Write(chunk)) return;
    }
}

// wait_for releases mutex_ while waiting, so sends run between passes; closed_ is checked after
// every wake.
void WavMidiOutput::Pace() {
    std::unique_lock lock(mutex_);
    while (!closed_) {
        RenderUntilNow();
        stop_.wait_for(lock, kPacingInterval);
    }
}

// Audio up to the present is rendered first, so the message changes only the samples after this
// instant.
bool WavMidiOutput::SendShort(std::uint32_t packed) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    RenderUntilNow();
    return engine_->PlayShort(packed);
}

bool WavMidiOutput::SendLong(std::span<const std::uint8_t> message) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    RenderUntilNow();
    return engine_->PlayExclusive(message);
}

bool WavMidiOutput::Reset() {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    RenderUntilNow();
    return engine_->AllNotesOff();
}

// closed_ is set with a last render under the lock. The join happens without the lock, since the
// pacer must take mutex_ again to see closed_ and leave.
bool WavMidiOutput::Close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        RenderUntilNow();
        closed_ = true;
    }
    stop_.notify_all();
    if (pacer_.joinable()) pacer_.join();
    {
        // Nothing renders any more: the engine goes back for the next output.
        std::lock_guard lock(mutex_);
        engine_.Return();
    }
    // With no keep callback the file is always kept.
    const bool keep = !keep_ || keep_();
    const bool written = writer_->Finish(keep);
    {
        std::lock_guard lock(mutex_);
        // A dropped file is not a failure; only a kept file that failed records a problem.
        if (keep && !written) problem_ = "The WAV file " + path_ + " could not be written: " + writer_->Problem();
    }
    if (onClosed_) onClosed_(written, keep ? writer_->Problem() : std::string());
    // True when the file is in place or was meant to be dropped.
    return written || !keep;
}

std::string WavMidiOutput::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

}  // namespace zamrit
