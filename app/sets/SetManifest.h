#pragma once

#include <filesystem>
#include <string_view>

#include "app/sets/MusicSet.h"

namespace zamrit {

// The manifest of a set, set.json in its folder:
//   {"name": "minor", "title": "Minor keys", "description": "...",
//    "parts": [{"files": "MN", "form": "minuet", "section": "Minuet", "key": "A minor",
//               "keyFifths": 0, "metre": "3/4", "tempo": 120, "instruments": ["Violin"],
//               "description": "..."}, ...]}
// Nothing here throws: a field of the wrong type is left at its default and named in the
// set's problem; text that is not JSON, or no manifest at all, gives a set named after its
// folder with the problem.
class SetManifest {
public:
    static constexpr std::string_view kFileName = "set.json";
    // Longer manifests are refused unread.
    static constexpr std::uintmax_t kMostBytes = 1 << 20;

    // The set in `folder`, from its manifest.
    static MusicSet Read(const std::filesystem::path& folder);
    // The set described by `text`, found in `folder`.
    static MusicSet Parse(std::string_view text, const std::filesystem::path& folder);
    // Whether `folder` holds a manifest.
    static bool IsIn(const std::filesystem::path& folder);
};

}  // namespace zamrit
