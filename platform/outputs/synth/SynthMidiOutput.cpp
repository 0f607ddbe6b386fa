/*
 * Plays MIDI live through the built-in synthesizer. Open borrows the SoundFont's engine from the
 * process-wide cache and starts the first audio driver that opens. The send and reset calls pass
 * straight to the engine while a driver exists. Close deletes the driver before returning the
 * engine loan, and the destructor calls Close, so a second Close only returns false.
 */
#include "platform/outputs/synth/SynthMidiOutput.h"

#include <fluidsynth.h>

#include <array>

#include "platform/outputs/alsa/QuietAlsaLibrary.h"

namespace zamrit {
namespace {

// Tried in this order; the first driver that both accepts the setting and opens is the one used.
constexpr std::array<const char*, 3> kAudioDrivers{"pipewire", "pulseaudio", "alsa"};

fluid_audio_driver_t* OpenAudioDriver(FluidSynthEngine& engine) {
    QuietAlsaLibrary();
    for (const char* driver : kAudioDrivers) {
        // A name the settings refuse skips to the next driver instead of ending the search.
        if (fluid_settings_setstr(engine.Settings(), "audio.driver", driver) != FLUID_OK) continue;
        if (fluid_audio_driver_t* opened = new_fluid_audio_driver(engine.Settings(), engine.Synth())) {
            return opened;
        }
    }
    // None of the three opened; Open turns this into the problem text.
    return nullptr;
}

}  // namespace

std::unique_ptr<SynthMidiOutput> SynthMidiOutput::Open(const std::string& soundFont, std::string* problem) {
    SynthEngineCache::Loan engine = SynthEngines().Lend(soundFont);
    if (!engine) {
        if (problem != nullptr) *problem = "FluidSynth can not load the SoundFont " + soundFont;
        return nullptr;
    }
    fluid_audio_driver_t* driver = OpenAudioDriver(*engine);
    if (driver == nullptr) {
        if (problem != nullptr) *problem = "no audio output answered (tried PipeWire, PulseAudio and ALSA)";
        return nullptr;
    }
    return std::unique_ptr<SynthMidiOutput>(new SynthMidiOutput(std::move(engine), driver));
}

SynthMidiOutput::SynthMidiOutput(SynthEngineCache::Loan engine, fluid_audio_driver_t* driver)
    : engine_(std::move(engine)), driver_(driver) {}

SynthMidiOutput::~SynthMidiOutput() { Close(); }

// driver_ is null once closed, so every call after Close returns false without reaching the
// engine.
bool SynthMidiOutput::SendShort(std::uint32_t packed) { return driver_ != nullptr && engine_->PlayShort(packed); }

bool SynthMidiOutput::SendLong(std::span<const std::uint8_t> message) {
    return driver_ != nullptr && engine_->PlayExclusive(message);
}

bool SynthMidiOutput::Reset() { return driver_ != nullptr && engine_->AllNotesOff(); }

bool SynthMidiOutput::Close() {
    if (driver_ == nullptr) return false;
    delete_fluid_audio_driver(driver_);
    // Clearing the pointer is what makes later sends fail and makes the destructor's Close a
    // no-op.
    driver_ = nullptr;
    // The audio thread has stopped: the engine can go back for the next output.
    engine_.Return();
    return true;
}

}  // namespace zamrit
