#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <jack/jack.h>

#include "platform/ChildProgram.h"
#include "support/ScopedVariable.h"

namespace zamrit::testing {

// A JACK server of the test's own: `jackd -d dummy` (no sound card), under a name no other
// server on the machine has, made the default of this process and of the programs it starts.
// It is ended (the whole process group) when the object goes.
class JackTestServer {
public:
    // The jackd on PATH, if there is one.
    static std::optional<std::filesystem::path> FindJackd() {
        const char* path = std::getenv("PATH");
        std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
        for (std::string folder; std::getline(folders, folder, ':');) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / "jackd";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        return std::nullopt;
    }

    explicit JackTestServer(const std::filesystem::path& jackd)
        : name_("zamrit-test-" + std::to_string(::getpid())),
          log_(std::filesystem::temp_directory_path() / (name_ + ".log")),
          defaultServer_("JACK_DEFAULT_SERVER", name_),
          // No real-time scheduling (-r before the driver): a test machine may not grant it.
          jackd_(std::make_unique<ChildProgram>(
              std::vector<std::string>{jackd.string(), "-r", "-n", name_, "-d", "dummy", "-r", "48000", "-p", "256"},
              log_.string())) {}
    JackTestServer(const JackTestServer&) = delete;
    JackTestServer& operator=(const JackTestServer&) = delete;
    ~JackTestServer() {
        jackd_.reset();
        std::filesystem::remove(log_);
    }

    // Whether a client can connect within `limit` (a loaded machine starts jackd slowly).
    bool WaitUntilRunning(std::chrono::seconds limit = std::chrono::seconds(30)) const {
        jack_set_error_function([](const char*) {});  // each failed try would print a line
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (jack_client_t* probe = jack_client_open("zamrit-test-probe", JackNoStartServer, nullptr)) {
                jack_client_close(probe);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string name_;
    std::filesystem::path log_;
    ScopedVariable defaultServer_;
    std::unique_ptr<ChildProgram> jackd_;
};

}  // namespace zamrit::testing
