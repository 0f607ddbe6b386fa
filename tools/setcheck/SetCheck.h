#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/counterpoint/Counterpoint.h"

namespace zamrit {

// The part writing of a folder of measure files, as a piece would play them: every file is
// loaded through the MFi reader as Play loads it, checked on its own, and checked joined to
// every file of every bar that can follow its bar in a thrown piece (the next bar of its
// section, the first of the section repeated, the first of the next section).
class SetCheck {
public:
    // The keys a part closes in, as pitch classes: the tonic first.
    struct PartKeys {
        std::string files;  // the two letters of its files: MN, TR, DA, DB
        std::vector<std::int32_t> tonics;
        std::vector<std::int32_t> minorTonics;  // those of the tonics that are minor keys
    };

    // A broken rule where it is heard.
    struct Offence {
        std::string first;   // the file (or the first of the pair)
        std::string second;  // the file after it; empty for a file on its own
        std::string file;    // the one of the two the fault is heard in
        std::int32_t tick;   // in that file, at 96 ticks to the quarter note
        measures::FaultKind rule;
        std::int32_t voice;
        std::int32_t otherVoice;  // -1 for a rule of one voice
    };

    static constexpr std::size_t kRuleCount = 7;
    // At most this many offences are kept, those of the files in the most faulty pairs first.
    static constexpr std::size_t kMostOffences = 20;
    // Direct fifths and octaves into a downbeat are allowed in this share of the pairs, in percent.
    static constexpr std::int64_t kDirectPercent = 5;

    struct Result {
        std::int32_t files = 0;  // files loaded
        std::vector<std::string> missing;
        std::vector<std::string> unreadable;  // reported by the reader, or holding no notes
        std::int64_t pairs = 0;
        std::int64_t faultyPairs = 0;                         // pairs breaking a rule other than direct fifths
        std::int64_t directPairs = 0;                         // pairs with direct fifths or octaves into a downbeat
        std::int32_t faultyFiles = 0;                         // files breaking a rule on their own
        std::array<std::int64_t, kRuleCount> faultsByRule{};  // every fault, by FaultKind
        std::vector<Offence> offences;

        bool TooManyDirect() const { return directPairs * 100 > pairs * kDirectPercent; }
        bool Clean() const {
            return missing.empty() && unreadable.empty() && faultyPairs == 0 && faultyFiles == 0 && !TooManyDirect();
        }
    };

    // Checks the 448 files of `folder`. `keys` gives a part's keys; a part not given closes in
    // the major key of its key signature in the table of forms, or in its dominant.
    static Result Run(const std::filesystem::path& folder, const std::vector<PartKeys>& keys = {});

    // The rule's name in the tool's output: "consecutive", "forbiddenLeap", ...
    static std::string_view RuleName(measures::FaultKind rule);
    // The pitch classes a key named like "A minor" or "F major" closes in (its tonic, then its
    // relative major or its dominant), or nothing for a name that is no key.
    static std::vector<std::int32_t> TonicsOf(std::string_view key);
    // The tonic of a minor key's name ("A minor": {9}); nothing for any other name.
    static std::vector<std::int32_t> MinorTonicsOf(std::string_view key);
};

}  // namespace zamrit
