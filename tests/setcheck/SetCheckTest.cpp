// The keys a set's part closes in, read from the key its manifest names; the check of whole
// folders runs through the tool (tests/cli/SetsCommandTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/setcheck/SetCheck.h"

namespace zamrit {
namespace {

// A key closes in its tonic and its relative major (minor) or dominant (major); only a minor
// key's tonic is minor.
TEST(SetCheckTest, AKeyClosesInItsTonicAndItsRelativeMajorOrDominant) {
    struct Case {
        std::string key;
        std::vector<std::int32_t> tonics;
        std::vector<std::int32_t> minorTonics;
    };
    const Case cases[] = {
        {"C major", {0, 7}, {}},       {"A minor", {9, 0}, {9}},
        {"F# minor", {6, 9}, {6}},     {"Bb major", {10, 5}, {}},
        {"B major", {11, 6}, {}},      {"Cb major", {11, 6}, {}},
        {"E flat major", {3, 10}, {}}, {"", {}, {}},
        {"H minor", {}, {}},           {"G", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetCheck::TonicsOf(c.key), c.tonics) << c.key;
        EXPECT_EQ(SetCheck::MinorTonicsOf(c.key), c.minorTonics) << c.key;
    }
}

}  // namespace
}  // namespace zamrit
