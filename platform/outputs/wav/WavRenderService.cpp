/*
 * Serves every device id as one unpaced WavMidiOutput on the same path. The process's SoundFont is
 * resolved first, and its path is stored for SoundFont. Each failure, whether resolving, opening
 * or the writer's close callback, goes through SetProblem, where Problem and ExplainOpenFailure
 * read it.
 */
#include "platform/outputs/wav/WavRenderService.h"

#include "platform/MessageSink.h"
#include "platform/outputs/synth/SoundFontChoice.h"
#include "platform/outputs/wav/WavMidiOutput.h"

namespace zamrit {

std::unique_ptr<MidiOutput> WavRenderService::Open(std::int32_t) {
    const SoundFontChoice::Result font = ProcessSoundFont().Resolve();
    if (!font.problem.empty()) {
        SetProblem(font.problem);
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        soundFont_ = font.path;
    }
    std::string why;
    std::unique_ptr<MidiOutput> output =
        WavMidiOutput::Open(path_, font.path, false, &why, keepFile_, [this](bool written, const std::string& problem) {
            written_ = written;
            if (!problem.empty()) SetProblem("The WAV file " + path_ + " could not be written: " + problem);
        });
    if (output != nullptr) {
        opened_ = true;
    } else {
        // why holds the font or writer reason from WavMidiOutput::Open.
        SetProblem("The WAV file " + path_ + " can not be written: " + why);
    }
    return output;
}

void WavRenderService::ExplainOpenFailure() {
    // Shows nothing when no failure was recorded.
    const std::string problem = Problem();
    if (!problem.empty()) CurrentMessageSink().Show(problem);
}

std::string WavRenderService::SoundFont() const {
    std::lock_guard lock(mutex_);
    return soundFont_;
}

std::string WavRenderService::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

void WavRenderService::SetProblem(std::string problem) {
    std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
}

}  // namespace zamrit
