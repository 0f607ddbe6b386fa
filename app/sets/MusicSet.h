#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zamrit {

// A set of music: a folder with the 448 measure files and the manifest that names them. A set
// whose manifest is missing or broken is still a set, named after its folder, and carries the
// problem in words.
struct MusicSet {
    // One part of the set: the measure files of one section of a form.
    struct Part {
        std::string files;           // the two letters its files start with: MN, TR, DA, DB
        std::string form;            // the form it belongs to: minuet, dance
        std::string section;         // the section's name over the score
        std::string key;             // "A minor"
        std::int32_t keyFifths = 0;  // its key signature: sharps above 0, flats below
        std::string metre;           // "3/4"
        std::int32_t tempo = 0;      // quarter notes a minute
        std::vector<std::string> instruments;
        std::string description;

        // Whether `key` names a minor key ("A minor"), read as the set's check reads it.
        bool Minor() const { return key.ends_with("minor"); }
    };

    // The name of the set the game has always played, and of the one found without a manifest.
    static constexpr std::string_view kClassicName = "classic";

    std::string name;  // what --set and ZAMRIT_MUSIC_SET name it by
    std::string title;
    std::string description;
    std::filesystem::path folder;
    std::vector<Part> parts;
    std::string problem;  // empty when its manifest was read whole

    bool IsClassic() const { return name == kClassicName; }
    // What the game calls it: its title, else its name.
    const std::string& Title() const { return title.empty() ? name : title; }
    // The part whose files start with `files` ("MN"), or nullptr.
    const Part* PartOf(std::string_view files) const {
        for (const Part& part : parts) {
            if (part.files == files) return &part;
        }
        return nullptr;
    }
};

}  // namespace zamrit
