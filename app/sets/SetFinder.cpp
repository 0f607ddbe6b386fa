/*
 * Lists the music sets from three kinds of places, in order. First come the classic candidates,
 * where the first folder with a manifest or with every measure file wins. Then come the roots,
 * whose subfolders are read in sorted order, and then the folders given outright. AddOnce drops
 * any later set that shares a name or a resolved folder with an earlier one, so earlier places
 * win. Find looks the list up by name, then by folder, and otherwise reads the folder itself.
 */
#include "app/sets/SetFinder.h"

#include <algorithm>
#include <system_error>

#include "app/composition/MeasureFolder.h"
#include "app/dice/FormFacts.h"
#include "app/dice/MeasureOrder.h"
#include "app/sets/SetManifest.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;

bool HoldsEveryMeasureFile(const fs::path& folder) {
    std::error_code error;
    // True only when every name from AllMeasureFileNames is a regular file; a filesystem error
    // counts as a missing file.
    const auto names = AllMeasureFileNames();
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return fs::is_regular_file(folder / name, error); });
}

bool IsFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

// The parts of the classic set, from the table of forms, for a folder without a manifest.
std::vector<MusicSet::Part> ClassicParts() {
    std::vector<MusicSet::Part> parts;
    for (const FormFacts& form : FormFacts::All()) {
        for (const auto& section : form.sections) {
            // Key, instruments and description stay empty; the metre comes from the beats per bar,
            // so 3 beats gives "3/4".
            parts.push_back({.files = std::string(section.Prefix()),
                             .form = std::string(form.name),
                             .section = std::string(section.label),
                             .key = {},
                             .keyFifths = section.keyFifths,
                             .metre = std::to_string(form.beatsPerBar) + "/4",
                             .tempo = form.beatsPerMinute,
                             .instruments = {},
                             .description = {}});
        }
    }
    return parts;
}

// The classic set of a measure folder candidate, when it is one.
std::optional<MusicSet> ClassicIn(const fs::path& folder) {
    // A manifest in the folder wins, even a broken one, since Read still gives a set that carries
    // its problem.
    if (SetManifest::IsIn(folder)) return SetManifest::Read(folder);
    // Without a manifest, a single missing measure file means the folder holds no classic set.
    if (!HoldsEveryMeasureFile(folder)) return std::nullopt;
    MusicSet classic;
    classic.name = MusicSet::kClassicName;
    classic.title = "Classic";
    classic.folder = folder;
    classic.parts = ClassicParts();
    return classic;
}

// The sets of a folder of sets, by folder name: each subfolder with a manifest or measure files.
std::vector<MusicSet> SetsUnder(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code error;
    // Iteration stops at the first error and keeps the folders seen so far; a root that can not be
    // opened yields none.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // MeasureFolder::Find takes a list of candidates, so the one path is wrapped in an array.
        const fs::path candidates[] = {it->path()};
        if (IsFolder(it->path()) && (SetManifest::IsIn(it->path()) || MeasureFolder::Find(candidates))) {
            folders.push_back(it->path());
        }
    }
    // Sorted so that a root's sets come out in the same order however the directory lists them.
    std::sort(folders.begin(), folders.end());
    std::vector<MusicSet> sets;
    // A folder with measure files but no manifest is still read here, giving a set named after its
    // folder with the missing-manifest problem.
    for (const fs::path& folder : folders) sets.push_back(SetManifest::Read(folder));
    return sets;
}

fs::path Identity(const fs::path& folder) {
    std::error_code error;
    // weakly_canonical resolves links and .. where the path exists, so two spellings of one folder
    // compare equal; on error the lexical form is used.
    fs::path canonical = fs::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

// Adds `set` unless its folder or its name is listed already.
void AddOnce(std::vector<MusicSet>& sets, MusicSet set) {
    const fs::path identity = Identity(set.folder);
    for (const MusicSet& listed : sets) {
        // Both name and folder are checked, so a manifest that reuses an earlier name is dropped
        // even from another folder.
        if (listed.name == set.name || Identity(listed.folder) == identity) return;
    }
    sets.push_back(std::move(set));
}

}  // namespace

SetPlaces SetFinder::StandardPlaces(const fs::path& programFolder, const SetEnvironment& environment,
                                    std::vector<fs::path> given) {
    SetPlaces places{.classic = MeasureFolder::Candidates(programFolder), .roots = {}, .given = std::move(given)};
    if (!programFolder.empty()) {
        // Relative to the program's folder: /usr/bin gives /usr/share/zamrit-dice-game/sets and
        // /usr/sets.
        places.roots.push_back((programFolder / ".." / "share" / "zamrit-dice-game" / "sets").lexically_normal());
        places.roots.push_back((programFolder / ".." / "sets").lexically_normal());
    }
    fs::path data = environment.xdgDataHome;
    // A relative $XDG_DATA_HOME is ignored as if unset, falling back to $HOME/.local/share; with
    // neither set, no data root is added.
    if (data.empty() || data.is_relative()) {
        data = environment.home.empty() ? fs::path() : fs::path(environment.home) / ".local" / "share";
    }
    if (!data.empty()) places.roots.push_back(data / "zamrit-dice-game" / "sets");
    return places;
}

std::vector<MusicSet> SetFinder::All() const {
    std::vector<MusicSet> sets;
    for (const fs::path& folder : places_.classic) {
        if (auto classic = ClassicIn(folder)) {
            AddOnce(sets, std::move(*classic));
            // Only the first candidate that holds a set is used.
            break;
        }
    }
    for (const fs::path& root : places_.roots) {
        for (MusicSet& set : SetsUnder(root)) AddOnce(sets, std::move(set));
    }
    for (const fs::path& folder : places_.given) {
        MusicSet set = SetManifest::Read(folder);
        // A given folder that does not exist is still listed, named after its path, with this
        // problem in place of the missing-manifest one.
        if (!IsFolder(folder)) set.problem = "the folder does not exist";
        AddOnce(sets, std::move(set));
    }
    return sets;
}

std::optional<MusicSet> SetFinder::Find(std::string_view nameOrFolder) const {
    if (nameOrFolder.empty()) return std::nullopt;
    const std::vector<MusicSet> sets = All();
    // Text with a slash, or "." or "..", is taken only as a path and never matched against set
    // names.
    const bool path = nameOrFolder.find('/') != std::string_view::npos || nameOrFolder == "." || nameOrFolder == "..";
    if (!path) {
        for (const MusicSet& set : sets) {
            if (set.name == nameOrFolder) return set;
        }
    }
    // A name that matched no set is tried as a folder, relative to the working directory.
    const fs::path folder{std::string(nameOrFolder)};
    if (!IsFolder(folder)) return std::nullopt;
    const fs::path identity = Identity(folder);
    // A folder already listed gives back the listed set, with the same name and problem as in All.
    for (const MusicSet& set : sets) {
        if (Identity(set.folder) == identity) return set;
    }
    if (auto classic = ClassicIn(folder)) return classic;
    // Reached only when the folder has no manifest and lacks some measure file, giving a set named
    // after the folder with the missing-manifest problem.
    return SetManifest::Read(folder);
}

std::string SetFinder::Choice(std::string_view given, const SetEnvironment& environment) {
    return given.empty() ? environment.musicSet : std::string(given);
}

fs::path SetFinder::MeasureFolderOf(const MusicSet& set, const fs::path& workingFolder) {
    const fs::path folders[] = {workingFolder};
    // The working folder wins only when it holds measure files and no manifest; a set's own folder
    // used as the working folder still gives set.folder.
    if (!SetManifest::IsIn(workingFolder) && MeasureFolder::Find(folders)) return workingFolder;
    return set.folder;
}

}  // namespace zamrit
