/*
 * Opens a JACK client without starting a server, registers one MIDI input and installs Process as
 * its real-time callback. Process writes each message into a 1 MiB ring as a 32-bit length
 * followed by its bytes, and Take, run by WaitFor on the test thread, moves whole records into
 * received_. If the client or port cannot be made, Active stays false and no callback is
 * installed.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

namespace zamrit::testing {

// A JACK client with one MIDI input port, "zamrit-test-recorder:in", keeping every message
// that arrives. Its process thread hands them over through a lock-free ring.
class JackRecorder {
public:
    static constexpr const char* kPort = "zamrit-test-recorder:in";

    JackRecorder() {
        client_ = jack_client_open("zamrit-test-recorder", JackNoStartServer, nullptr);
        if (client_ == nullptr) return;
        // The ring is made before the callback is installed, so Process never writes into a null
        // ring.
        ring_ = jack_ringbuffer_create(1 << 20);
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (port_ == nullptr) return;
        jack_set_process_callback(client_, &Process, this);
        active_ = jack_activate(client_) == 0;
    }
    JackRecorder(const JackRecorder&) = delete;
    JackRecorder& operator=(const JackRecorder&) = delete;
    ~JackRecorder() {
        // The client is closed before the ring is freed, so the process thread has stopped writing
        // by the time the ring goes.
        if (client_ != nullptr) jack_client_close(client_);
        if (ring_ != nullptr) jack_ringbuffer_free(ring_);
    }

    bool Active() const { return active_; }
    jack_client_t* Client() const { return client_; }

    // Takes what has arrived until `count` messages are there or `limit` has passed.
    const std::vector<std::vector<std::uint8_t>>& WaitFor(std::size_t count, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        // Take runs before the first check, so with a zero limit whatever has already arrived is
        // still returned.
        for (Take(); received_.size() < count && std::chrono::steady_clock::now() < until; Take()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return received_;
    }

private:
    static int Process(jack_nframes_t frames, void* self) {
        auto& recorder = *static_cast<JackRecorder*>(self);
        void* buffer = jack_port_get_buffer(recorder.port_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0) continue;
            const auto size = static_cast<std::uint32_t>(event.size);
            // A record goes in whole or not at all: a 3-byte note-on needs 7 free bytes, and when
            // they are missing the rest of this cycle's messages are dropped.
            if (jack_ringbuffer_write_space(recorder.ring_) < sizeof size + size) return 0;
            jack_ringbuffer_write(recorder.ring_, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(recorder.ring_, reinterpret_cast<const char*>(event.buffer), size);
        }
        return 0;
    }

    void Take() {
        std::uint32_t size = 0;
        // The length is peeked, not consumed, so a record whose body is not yet fully readable
        // stays in the ring for the next Take.
        while (jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
               jack_ringbuffer_read_space(ring_) >= sizeof size + size) {
            jack_ringbuffer_read_advance(ring_, sizeof size);
            std::vector<std::uint8_t> message(size);
            jack_ringbuffer_read(ring_, reinterpret_cast<char*>(message.data()), size);
            received_.push_back(std::move(message));
        }
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    jack_ringbuffer_t* ring_ = nullptr;
    bool active_ = false;
    std::vector<std::vector<std::uint8_t>> received_;
};

}  // namespace zamrit::testing
