#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zamrit::testing {

// The lines of a text file (a MIDI log, a listing), without their line ends.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The samples of a 16-bit PCM WAV file after its "data" chunk head; none when there is no
// "data" chunk.
inline std::vector<std::int16_t> WavSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string data = "data";
    const auto found = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
    std::vector<std::int16_t> samples;
    if (found == bytes.end() || bytes.end() - found < 8) return samples;
    for (auto at = found + 8; at + 1 < bytes.end(); at += 2) {
        samples.push_back(
            static_cast<std::int16_t>(static_cast<std::uint8_t>(at[0]) | (static_cast<std::uint8_t>(at[1]) << 8)));
    }
    return samples;
}

}  // namespace zamrit::testing
