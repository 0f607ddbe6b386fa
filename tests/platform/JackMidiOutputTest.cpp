#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <jack/jack.h>

#include "platform/outputs/SystemMidiOutService.h"
#include "platform/outputs/jack/JackMidiOutput.h"
#include "support/JackRecorder.h"
#include "support/JackTestServer.h"
#include "support/ScopedVariable.h"

namespace zamrit {
namespace {

using Messages = std::vector<std::vector<std::uint8_t>>;

// Without a JACK server the JACK output opens nothing and says why through the service's
// explanation; neither libjack nor the output prints anything of its own.
TEST(JackMidiOutputTest, WithoutAServerNothingOpensAndNothingIsPrinted) {
    testing::ScopedVariable noServer("JACK_DEFAULT_SERVER", "zamrit-no-server-" + std::to_string(::getpid()));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(JackMidiOutput::InputPortNames().has_value());
    std::string why;
    EXPECT_EQ(JackMidiOutput::Open("", &why), nullptr);
    EXPECT_EQ(why, "no JACK server is running");
    std::vector<std::string> explanations;
    for (const char* setting : {"jack:", "jack:synth"}) {
        SystemMidiOutService service(setting);
        EXPECT_EQ(service.Open(MidiOutService::kMidiMapper), nullptr) << setting;
        explanations.push_back(service.TakeExplanation());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (const char* tried : {"ZAMRIT_MIDI_OUT=jack:: no JACK server is running",
                              "ZAMRIT_MIDI_OUT=jack:synth: no JACK server is running"}) {
        const bool named =
            explanations[0].find(tried) != std::string::npos || explanations[1].find(tried) != std::string::npos;
        EXPECT_TRUE(named) << tried << "\n" << explanations[0] << explanations[1];
    }
    EXPECT_NE(explanations[0].find("jack:NAME"), std::string::npos) << explanations[0];
}

// A JACK server of the test's own with a recorder client on it.
class JackServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto jackd = testing::JackTestServer::FindJackd();
        if (!jackd) GTEST_SKIP() << "jackd is not installed (Debian: jackd2 or jackd1)";
        server_ = std::make_unique<testing::JackTestServer>(*jackd);
        ASSERT_TRUE(server_->WaitUntilRunning()) << server_->Log();
        recorder_ = std::make_unique<testing::JackRecorder>();
        ASSERT_TRUE(recorder_->Active()) << server_->Log();
    }
    void TearDown() override {
        recorder_.reset();
        server_.reset();
    }

    std::unique_ptr<testing::JackTestServer> server_;
    std::unique_ptr<testing::JackRecorder> recorder_;
};

// "jack:" makes the game's port and leaves it for another client (a recorder) to connect;
// everything sent before the close arrives there byte for byte, in order.
TEST_F(JackServerTest, TheUnconnectedPortIsConnectedByAnotherClientAndGetsEveryByte) {
    SystemMidiOutService service("jack:");
    auto output = service.Open(MidiOutService::kMidiMapper);
    ASSERT_NE(output, nullptr) << service.TakeExplanation();
    const std::string ours = std::string(JackMidiOutput::kClientName) + ":" + JackMidiOutput::kPortName;
    jack_port_t* port = jack_port_by_name(recorder_->Client(), ours.c_str());
    ASSERT_NE(port, nullptr) << ours;
    EXPECT_EQ(jack_port_connected(port), 0);
    ASSERT_EQ(jack_connect(recorder_->Client(), ours.c_str(), testing::JackRecorder::kPort), 0);

    const std::array<std::uint8_t, 6> systemOn{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_TRUE(output->SendLong(systemOn));
    EXPECT_TRUE(output->SendShort(0x000005C0));  // program change: two bytes
    EXPECT_TRUE(output->SendShort(0x00643C90));
    EXPECT_TRUE(output->SendShort(0x00003C80));
    EXPECT_TRUE(output->Close());
    EXPECT_FALSE(output->SendShort(0x00643C90));
    const Messages expected{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, {0xC0, 0x05}, {0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x00}};
    EXPECT_EQ(recorder_->WaitFor(expected.size(), std::chrono::seconds(10)), expected);
}

// "jack:NAME" that matches no input port lists the ports there are.
TEST_F(JackServerTest, ANameMatchingNoInputPortListsThePorts) {
    SystemMidiOutService service("jack:no such port");
    EXPECT_EQ(service.Open(MidiOutService::kMidiMapper), nullptr);
    const std::string text = service.TakeExplanation();
    EXPECT_NE(text.find("ZAMRIT_MIDI_OUT=jack:no such port: no JACK MIDI input port's name contains \"no such port\"; "
                        "the ports are"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("\"") + testing::JackRecorder::kPort + "\""), std::string::npos) << text;
}

}  // namespace
}  // namespace zamrit
