/*
 * Chooses and opens the machine's MIDI outputs from a setting string. That string comes from the
 * constructor, or else from the environment, or else from the Output menu's choice. Open
 * dispatches on the device id: the mapper goes through OpenMapper, which parses the setting's
 * prefix; 0 opens the synthesizer; a positive id opens ALSA port id-1. Each failure is recorded
 * once through Failed. TakeExplanation turns the recorded failures into one message and clears
 * them. The mutex guards the menu choice and the failure list.
 */
#include "platform/outputs/SystemMidiOutService.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/TimerService.h"
#include "platform/outputs/alsa/AlsaMidiOutput.h"
#include "platform/outputs/jack/JackMidiOutput.h"
#include "platform/outputs/log/LogMidiOutput.h"
#include "platform/outputs/synth/SoundFontChoice.h"
#include "platform/outputs/synth/SynthMidiOutput.h"
#include "platform/outputs/wav/WavMidiOutput.h"

namespace zamrit {
namespace {

// The text after "prefix:", if the setting starts with it.
std::optional<std::string> ArgumentOf(std::string_view setting, std::string_view prefix) {
    // The setting must have the prefix, a colon and then anything. "wav" gives nullopt. "wav:"
    // gives an empty argument. "wavx:a" fails at the colon check.
    if (setting.size() <= prefix.size() || setting.substr(0, prefix.size()) != prefix ||
        setting[prefix.size()] != ':') {
        return std::nullopt;
    }
    return std::string(setting.substr(prefix.size() + 1));
}

std::string PortList(const std::vector<std::string>& ports,
                     const std::string& none = "there are no ALSA sequencer ports") {
    // For example, {"a", "b"} gives: the ports are "a", "b".
    if (ports.empty()) return none;
    std::string list = "the ports are";
    for (std::size_t i = 0; i < ports.size(); ++i) list += (i == 0 ? " \"" : ", \"") + ports[i] + "\"";
    return list;
}

constexpr const char* kHowToChoose =
    "Choose another output with the environment variable ZAMRIT_MIDI_OUT before starting the "
    "program: synth, wav:PATH, alsa:NAME, jack:NAME, log:PATH or none (for example "
    "ZAMRIT_MIDI_OUT=wav:piece.wav), or in the game with the Output menu of the window's "
    "right-click menu. The game's Help describes each.";

}  // namespace

SystemMidiOutService& SystemMidiOutputs() {
    // A function-local static is built once, on first use, and has no fixed setting, so the
    // environment is read on each call.
    static SystemMidiOutService service;
    return service;
}

SystemMidiOutService::SystemMidiOutService(std::optional<std::string> setting) : setting_(std::move(setting)) {}

std::optional<std::string> SystemMidiOutService::EnvironmentSetting() {
    const char* value = std::getenv(kSettingName);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void SystemMidiOutService::SetChosenOutput(std::string setting) {
    std::lock_guard lock(mutex_);
    chosen_ = std::move(setting);
}

std::string SystemMidiOutService::Setting() const {
    // Precedence is the constructor's setting, then ZAMRIT_MIDI_OUT, then the menu's choice. The
    // menu's choice stays empty, meaning the synthesizer, until SetChosenOutput is called.
    if (setting_) return *setting_;
    if (auto value = EnvironmentSetting()) return *value;
    std::lock_guard lock(mutex_);
    return chosen_;
}

bool SystemMidiOutService::UsesBuiltInSynthesizer() const {
    const std::string setting = Setting();
    // wav:PATH counts because it renders through the same synthesizer. A bare "wav" has no colon
    // and does not count.
    return setting.empty() || setting == "synth" || ArgumentOf(setting, "wav").has_value();
}

std::uint32_t SystemMidiOutService::DeviceCount() {
    if (Setting() == "none") return 0;
    // One device for the synthesizer plus one per ALSA port. PortNames opens an ALSA client on
    // every call.
    return 1 + static_cast<std::uint32_t>(AlsaMidiOutput::PortNames().size());
}

std::unique_ptr<MidiOutput> SystemMidiOutService::Open(std::int32_t id) {
    const std::string setting = Setting();
    if (setting == "none") {
        Failed("ZAMRIT_MIDI_OUT=none", "the setting asks for no MIDI output");
        return nullptr;
    }
    // This check comes before `id < 0`, so the mapper is the only negative id that can open
    // anything.
    if (id == kMidiMapper) return OpenMapper(setting);
    if (id == 0) return OpenSynth();
    if (id < 0) return nullptr;
    // Device ids from 1 map to ALSA ports from 0. For example, id 3 opens port 2, and an id past
    // the port count gives nullptr.
    auto port = AlsaMidiOutput::Open(static_cast<unsigned>(id - 1));
    if (port == nullptr) Failed("ALSA port " + std::to_string(id - 1), "it can not be opened");
    return port;
}

std::unique_ptr<MidiOutput> SystemMidiOutService::OpenSynth() {
    const SoundFontChoice::Result font = ProcessSoundFont().Resolve();
    if (!font.problem.empty()) {
        Failed("the built-in synthesizer (synth)", font.problem);
        return nullptr;
    }
    std::string why;
    auto synth = SynthMidiOutput::Open(font.path, &why);
    if (synth == nullptr) Failed("the built-in synthesizer (synth)", why);
    return synth;
}

std::unique_ptr<MidiOutput> SystemMidiOutService::OpenMapper(const std::string& setting) {
    // Named as where it came from: the environment, or the game's Output menu.
    const bool fromMenu = !setting_ && !EnvironmentSetting();
    const std::string named = (fromMenu ? "the Output menu's choice " : "ZAMRIT_MIDI_OUT=") + setting;
    // This is the same synthesizer as device 0. If both fail, Failed's duplicate check does not
    // help here, because the two outputs are named differently.
    if (setting.empty() || setting == "synth") return OpenSynth();
    if (auto path = ArgumentOf(setting, "wav")) {
        // On a manual clock nothing paces the file: it grows as the clock is moved.
        const SoundFontChoice::Result font = ProcessSoundFont().Resolve();
        if (!font.problem.empty()) {
            Failed(named, font.problem);
            return nullptr;
        }
        std::string why;
        auto wav = WavMidiOutput::Open(*path, font.path, !CurrentTimerService().IsManual(), &why);
        if (wav == nullptr) Failed(named, "the WAV file " + *path + " can not be written: " + why);
        return wav;
    }
    if (auto path = ArgumentOf(setting, "log")) {
        std::string why;
        auto log = LogMidiOutput::Open(*path, &why);
        if (log == nullptr) Failed(named, "the log file " + *path + " can not be written: " + why);
        return log;
    }
    if (auto name = ArgumentOf(setting, "alsa")) {
        const std::vector<std::string> ports = AlsaMidiOutput::PortNames();
        // The first port whose name contains the argument is opened. If that port fails to open,
        // no later port is tried.
        for (unsigned port = 0; port < ports.size(); ++port) {
            if (ports[port].find(*name) == std::string::npos) continue;
            auto opened = AlsaMidiOutput::Open(port);
            if (opened == nullptr) Failed(named, "the ALSA port \"" + ports[port] + "\" can not be opened");
            return opened;
        }
        Failed(named, "no ALSA port's name contains \"" + *name + "\"; " + PortList(ports));
        return nullptr;
    }
    if (auto name = ArgumentOf(setting, "jack")) return OpenJack(named, *name);
    // Any setting without a known prefix ends here, such as "pulse" or a bare "wav".
    Failed(named, "this names no output");
    return nullptr;
}

std::unique_ptr<MidiOutput> SystemMidiOutService::OpenJack(const std::string& named, const std::string& name) {
    // An empty name leaves the game's port unconnected, for whatever connects to it later.
    std::string destination;
    // A name needs the server's list of input ports. A missing list means no server answered.
    if (!name.empty()) {
        const std::optional<std::vector<std::string>> ports = JackMidiOutput::InputPortNames();
        if (!ports) {
            Failed(named, "no JACK server is running");
            return nullptr;
        }
        const auto found = std::find_if(ports->begin(), ports->end(),
                                        [&](const std::string& port) { return port.find(name) != std::string::npos; });
        if (found == ports->end()) {
            Failed(named, "no JACK MIDI input port's name contains \"" + name + "\"; " +
                              PortList(*ports, "there are no JACK MIDI input ports"));
            return nullptr;
        }
        destination = *found;
    }
    std::string why;
    // An empty destination opens the game's port without connecting it.
    auto opened = JackMidiOutput::Open(destination, &why);
    if (opened == nullptr) Failed(named, why);
    return opened;
}

void SystemMidiOutService::Failed(const std::string& output, const std::string& why) {
    std::lock_guard lock(mutex_);
    // The mapper and device 0 may be the same output: it is named once.
    std::string failure = output + ": " + why;
    // An identical failure text is dropped, so repeated attempts on the same failing output add
    // one line.
    if (std::find(failures_.begin(), failures_.end(), failure) == failures_.end()) {
        failures_.push_back(std::move(failure));
    }
}

std::string SystemMidiOutService::TakeExplanation() {
    // Setting() locks the mutex itself for the menu choice. Calling it under the lock below would
    // deadlock on the non-recursive mutex.
    const bool none = Setting() == "none";
    std::lock_guard lock(mutex_);
    // With "none" in force, the explanation still names the cause even if Open was never called.
    if (none && failures_.empty()) failures_.push_back("ZAMRIT_MIDI_OUT=none: the setting asks for no MIDI output");
    std::string text = "No MIDI output could be opened. Tried:\n";
    for (const std::string& failure : failures_) text += "  " + failure + "\n";
    text += std::string(kHowToChoose) + "\n";
    // Cleared so that the next explanation lists only later attempts.
    failures_.clear();
    return text;
}

// Also forgets the failures, through TakeExplanation.
void SystemMidiOutService::ExplainOpenFailure() { std::cerr << TakeExplanation() << std::flush; }

}  // namespace zamrit
