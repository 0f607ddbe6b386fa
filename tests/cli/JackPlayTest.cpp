#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/JackRecorder.h"
#include "support/JackTestServer.h"
#include "support/MeasureFiles.h"
#include "support/ScopedVariable.h"
#include "support/ToolRun.h"

namespace zamrit {
namespace {

using Messages = std::vector<std::vector<std::uint8_t>>;

// The messages of a `log:` output's file, in order: the hex bytes after each line's time; the
// words (reset, close) are left out.
Messages LoggedMessages(const std::filesystem::path& path) {
    Messages messages;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line.substr(line.find(' ') + 1));
        std::vector<std::uint8_t> bytes;
        for (std::string byte; fields >> byte;) {
            if (byte.size() != 2 || !std::isxdigit(byte[0])) break;
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
        }
        if (!bytes.empty()) messages.push_back(std::move(bytes));
    }
    return messages;
}

// What the reset at the end of a piece sends over a wire: the sustain pedal released and all
// notes off on every channel.
Messages ResetMessages() {
    Messages messages;
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        messages.push_back({static_cast<std::uint8_t>(0xB0 | channel), 64, 0});
        messages.push_back({static_cast<std::uint8_t>(0xB0 | channel), 123, 0});
    }
    return messages;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%s%02X", text.empty() ? "" : " ", byte);
        text += digits;
    }
    return text;
}

// The tool plays a measure on jack:NAME, its port connected to a recorder on a JACK server of
// the test's own: the recorder gets the very bytes the log output records of the same piece,
// then the reset.
TEST(JackPlayTest, TheGamesPortDeliversTheBytesTheLogRecords) {
    const auto jackd = testing::JackTestServer::FindJackd();
    if (!jackd) GTEST_SKIP() << "jackd is not installed (Debian: jackd2 or jackd1)";
    const auto directory = std::filesystem::temp_directory_path() / ("zamrit-jack-play-" + std::to_string(::getpid()));
    ASSERT_TRUE(testing::WriteMeasureFiles(directory, {"piece.dat"}));
    testing::JackTestServer server(*jackd);
    ASSERT_TRUE(server.WaitUntilRunning()) << server.Log();
    testing::JackRecorder recorder;
    ASSERT_TRUE(recorder.Active()) << server.Log();

    testing::ToolRun logged;
    {
        testing::ScopedVariable output("ZAMRIT_MIDI_OUT", "log:play.log");
        logged = testing::RunTool("play piece.dat", directory.string());
    }
    ASSERT_EQ(logged.status, 0) << logged.err;
    Messages expected = LoggedMessages(directory / "play.log");
    ASSERT_GE(expected.size(), 4u);
    for (auto& message : ResetMessages()) expected.push_back(std::move(message));

    testing::ToolRun played;
    {
        testing::ScopedVariable output("ZAMRIT_MIDI_OUT", "jack:zamrit-test-recorder");
        played = testing::RunTool("play piece.dat", directory.string());
    }
    EXPECT_EQ(played.status, 0) << played.err;
    const Messages& received = recorder.WaitFor(expected.size(), std::chrono::seconds(20));
    std::cout << "Received on " << testing::JackRecorder::kPort << ":\n";
    for (const auto& message : received) std::cout << "  " << Hex(message) << "\n";
    EXPECT_EQ(received, expected);
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace zamrit
