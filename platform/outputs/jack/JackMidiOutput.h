#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/MidiOutput.h"

namespace zamrit {

// The game's own JACK MIDI output port ("zamrit-dice-game:midi_out"), through libjack; the
// JACK of PipeWire serves it the same way. Connected to another client's MIDI input port, or
// left unconnected for a recorder or a patchbay to connect. Messages queue in a lock-free ring
// stamped with JACK's frame clock; the server's process thread writes them one period later at
// the same place within the period, so their spacing survives the period's granularity.
class JackMidiOutput final : public MidiOutput {
public:
    static constexpr const char* kClientName = "zamrit-dice-game";
    static constexpr const char* kPortName = "midi_out";

    // The full names ("client:port") of the JACK MIDI input ports; nullopt when no JACK server
    // runs.
    static std::optional<std::vector<std::string>> InputPortNames();
    // The game's port, connected to the input port `destination` (a full name) unless that is
    // empty. nullptr when no server runs or the port can not be made or connected; *why, when
    // given, says which.
    static std::unique_ptr<JackMidiOutput> Open(const std::string& destination, std::string* why = nullptr);

private:
    struct State;
    class Key {
        friend class JackMidiOutput;
        Key() = default;
    };

public:
    // Made by Open only.
    JackMidiOutput(Key, std::unique_ptr<State> state);
    ~JackMidiOutput() override;

    bool SendShort(std::uint32_t packed) override;
    bool SendLong(std::span<const std::uint8_t> message) override;
    bool Reset() override;
    // Waits (a second at most) until the queued messages have left the port, then gives the
    // client up.
    bool Close() override;
    std::string Problem() const override;

private:
    bool Send(std::span<const std::uint8_t> bytes);
    void Drain();

    mutable std::mutex mutex_;
    std::unique_ptr<State> state_;  // the client, its port and queue; null once closed
    std::string problem_;
};

}  // namespace zamrit
