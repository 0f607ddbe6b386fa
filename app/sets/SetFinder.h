#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sets/MusicSet.h"

namespace zamrit {

// What the finder reads of the process's environment, given by the caller so that the
// library asks the system nothing.
struct SetEnvironment {
    std::string home;         // $HOME
    std::string xdgDataHome;  // $XDG_DATA_HOME; empty: ~/.local/share
    std::string musicSet;     // $ZAMRIT_MUSIC_SET: the set chosen when none is given
};

// Where sets are looked for, in order.
struct SetPlaces {
    // Folders that may hold the classic set: the measure folder's candidates.
    std::vector<std::filesystem::path> classic;
    // Folders holding one set per subfolder.
    std::vector<std::filesystem::path> roots;
    // Set folders given by name.
    std::vector<std::filesystem::path> given;
};

// Finds the sets of music: the classic set (the first measure folder candidate that holds a
// manifest or all the measure files), every set in a folder of sets (beside the program, and
// the user's data folder) and the folders given. A folder is listed once, where first found;
// so is a name.
class SetFinder {
public:
    explicit SetFinder(SetPlaces places) : places_(std::move(places)) {}

    // The usual places for a program in `programFolder`: the measure folder's candidates; the
    // sets beside it (bin/../share/zamrit-dice-game/sets, and a build's <build>/sets), then
    // $XDG_DATA_HOME/zamrit-dice-game/sets.
    static SetPlaces StandardPlaces(const std::filesystem::path& programFolder, const SetEnvironment& environment,
                                    std::vector<std::filesystem::path> given = {});

    // Every set found, in order.
    std::vector<MusicSet> All() const;

    // The set named `nameOrFolder`, else the set in that folder (a path, or a name that is no
    // set's but a folder's); nothing when neither is found.
    std::optional<MusicSet> Find(std::string_view nameOrFolder) const;

    // The set the user chose: `given` (--set) when not empty, else the environment's.
    static std::string Choice(std::string_view given, const SetEnvironment& environment);

    // The folder a piece of `set` reads its measure files from: the working folder when it
    // holds measure files of its own and is no set itself, else the set's folder.
    static std::filesystem::path MeasureFolderOf(const MusicSet& set, const std::filesystem::path& workingFolder = ".");

private:
    SetPlaces places_;
};

}  // namespace zamrit
