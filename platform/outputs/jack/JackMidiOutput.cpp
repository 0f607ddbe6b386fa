#include "platform/outputs/jack/JackMidiOutput.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/MidiShortMessage.h"
#include "platform/outputs/jack/QuietJackLibrary.h"

namespace zamrit {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kQueueBytes = 64 * 1024;
constexpr auto kDrainLimit = 1000ms;

// What precedes each message in the queue.
struct QueuedHeader {
    jack_nframes_t stamp;  // JACK's frame clock when the message was sent
    std::uint32_t size;
};

jack_client_t* OpenClient(jack_status_t* status) {
    QuietJackLibrary();
    return jack_client_open(JackMidiOutput::kClientName, JackNoStartServer, status);
}

std::string WhyNoClient(jack_status_t status) {
    if ((status & JackServerFailed) != 0) return "no JACK server is running";
    return "the JACK server refused the client \"" + std::string(JackMidiOutput::kClientName) + "\"";
}

}  // namespace

// The client, its port and the queue the process thread empties. The client is closed first,
// so that the process thread stops before the queue goes.
struct JackMidiOutput::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (client != nullptr) jack_client_close(client);
        if (queue != nullptr) jack_ringbuffer_free(queue);
    }

    static int Process(jack_nframes_t frames, void* self);
    static void ServerGone(void* self) { static_cast<State*>(self)->serverGone = true; }

    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* queue = nullptr;
    std::atomic<bool> serverGone{false};
    std::atomic<std::uint64_t> cycles{0};
};

// The server's process thread: the messages sent during the previous period go into this
// period's buffer at the same offset; a message sent during this one waits for the next, and
// one the buffer has no room for stays queued.
int JackMidiOutput::State::Process(jack_nframes_t frames, void* self) {
    State& state = *static_cast<State*>(self);
    void* buffer = jack_port_get_buffer(state.port, frames);
    jack_midi_clear_buffer(buffer);
    const jack_nframes_t previousStart = jack_last_frame_time(state.client) - frames;
    jack_nframes_t earliest = 0;
    QueuedHeader header{};
    while (jack_ringbuffer_peek(state.queue, reinterpret_cast<char*>(&header), sizeof header) == sizeof header &&
           jack_ringbuffer_read_space(state.queue) >= sizeof header + header.size) {
        const auto offset = static_cast<std::int32_t>(header.stamp - previousStart);
        if (offset >= static_cast<std::int32_t>(frames)) break;
        const jack_nframes_t at = std::max(earliest, static_cast<jack_nframes_t>(std::max(offset, 0)));
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, at, header.size);
        if (event == nullptr) break;
        jack_ringbuffer_read_advance(state.queue, sizeof header);
        jack_ringbuffer_read(state.queue, reinterpret_cast<char*>(event), header.size);
        earliest = at;
    }
    state.cycles.fetch_add(1, std::memory_order_release);
    return 0;
}

std::optional<std::vector<std::string>> JackMidiOutput::InputPortNames() {
    jack_client_t* client = OpenClient(nullptr);
    if (client == nullptr) return std::nullopt;
    std::vector<std::string> names;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
        for (const char** port = ports; *port != nullptr; ++port) names.emplace_back(*port);
        jack_free(static_cast<void*>(ports));
    }
    jack_client_close(client);
    return names;
}

std::unique_ptr<JackMidiOutput> JackMidiOutput::Open(const std::string& destination, std::string* why) {
    std::string unused;
    std::string& reason = why != nullptr ? *why : unused;
    auto state = std::make_unique<State>();
    jack_status_t status{};
    state->client = OpenClient(&status);
    if (state->client == nullptr) {
        reason = WhyNoClient(status);
        return nullptr;
    }
    state->queue = jack_ringbuffer_create(kQueueBytes);
    state->port = jack_port_register(state->client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (state->queue == nullptr || state->port == nullptr) {
        reason = "the JACK port \"" + std::string(kPortName) + "\" can not be made";
        return nullptr;
    }
    jack_set_process_callback(state->client, &State::Process, state.get());
    jack_on_shutdown(state->client, &State::ServerGone, state.get());
    if (jack_activate(state->client) != 0) {
        reason = "the JACK server does not run the client \"" + std::string(kClientName) + "\"";
        return nullptr;
    }
    if (!destination.empty() && jack_connect(state->client, jack_port_name(state->port), destination.c_str()) != 0) {
        reason = "the game's JACK port can not be connected to \"" + destination + "\"";
        return nullptr;
    }
    return std::make_unique<JackMidiOutput>(Key{}, std::move(state));
}

JackMidiOutput::JackMidiOutput(Key, std::unique_ptr<State> state) : state_(std::move(state)) {}

JackMidiOutput::~JackMidiOutput() { (void)Close(); }

bool JackMidiOutput::Send(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (state_ == nullptr) return false;
    if (state_->serverGone) {
        problem_ = "The JACK server has stopped: the game's JACK port is gone.";
        return false;
    }
    std::vector<char> record(sizeof(QueuedHeader) + bytes.size());
    const QueuedHeader header{jack_frame_time(state_->client), static_cast<std::uint32_t>(bytes.size())};
    std::copy_n(reinterpret_cast<const char*>(&header), sizeof header, record.begin());
    std::copy(bytes.begin(), bytes.end(), record.begin() + sizeof header);
    if (jack_ringbuffer_write_space(state_->queue) < record.size()) {
        problem_ = "The game's JACK port can not keep up: its queue is full.";
        return false;
    }
    jack_ringbuffer_write(state_->queue, record.data(), record.size());
    return true;
}

bool JackMidiOutput::SendShort(std::uint32_t packed) { return Send(MidiShortMessage::Unpack(packed).Bytes()); }

bool JackMidiOutput::SendLong(std::span<const std::uint8_t> message) { return Send(message); }

// Whatever listens on the port has no reset of its own over the wire: every channel gets the
// sustain pedal released and all notes off.
bool JackMidiOutput::Reset() {
    bool sent = true;
    for (const MidiShortMessage& message : MidiShortMessage::ChannelRelease()) sent = Send(message.Bytes()) && sent;
    return sent;
}

// Until the queue is empty and two more periods have passed (the one that took the last
// messages has then ended), or the server is gone, or a second has passed.
void JackMidiOutput::Drain() {
    const auto until = std::chrono::steady_clock::now() + kDrainLimit;
    auto waiting = [&] { return !state_->serverGone && std::chrono::steady_clock::now() < until; };
    while (jack_ringbuffer_read_space(state_->queue) > 0 && waiting()) std::this_thread::sleep_for(1ms);
    const std::uint64_t cycle = state_->cycles.load(std::memory_order_acquire);
    while (state_->cycles.load(std::memory_order_acquire) < cycle + 2 && waiting()) std::this_thread::sleep_for(1ms);
}

bool JackMidiOutput::Close() {
    std::lock_guard lock(mutex_);
    if (state_ == nullptr) return false;
    Drain();
    const bool delivered = !state_->serverGone && jack_ringbuffer_read_space(state_->queue) == 0;
    if (!delivered)
        problem_ = "The last messages could not leave the game's JACK port: the JACK server stopped or stalled.";
    state_.reset();
    return delivered;
}

std::string JackMidiOutput::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

}  // namespace zamrit
