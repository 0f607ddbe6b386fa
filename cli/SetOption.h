#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/sets/MusicSet.h"
#include "app/sets/SetFinder.h"

namespace zamrit {

// --set NAME|DIR, shared by every command that throws: the set of music the piece is
// composed from. Without it ZAMRIT_MUSIC_SET chooses; without either, the measure files of
// the working folder are used as before.
CLI::Option* AddSetOption(CLI::App& command, std::string& set);

// What the process's environment says of sets: $HOME, $XDG_DATA_HOME, $ZAMRIT_MUSIC_SET.
SetEnvironment ProcessSetEnvironment();

// The finder of the running program: the places beside it, the user's and `given`.
SetFinder ProcessSetFinder(std::vector<std::filesystem::path> given = {});

// The set chosen by `given` (--set) or the environment.
struct ChosenSet {
    std::optional<MusicSet> set;       // nothing when none was chosen
    std::optional<std::string> error;  // a usage error: the choice names no set found
};
ChosenSet ChooseSet(const std::string& given);

}  // namespace zamrit
