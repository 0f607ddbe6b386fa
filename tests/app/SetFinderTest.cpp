// Where the sets of music are found, in which order, and which one a name chooses; the
// places are temporary folders given to the finder, as the program gives it its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dice/MeasureOrder.h"
#include "app/sets/SetFinder.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the temporary directory, named with the process id so that
// two runs of the test binary at once do not share it; the finder is only ever shown places inside
// it.
class SetFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing first means a folder left behind by an earlier run with the same process id
        // does not leak sets into this test.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder with every measure file (empty: the finder only looks for them) and, when
    // `manifest` is not empty, that manifest.
    fs::path MakeSet(const std::string& folder, const std::string& manifest, std::size_t files = 448) {
        const fs::path path = root_ / folder;
        fs::create_directories(path);
        const auto names = AllMeasureFileNames();
        // Writes empty files for the first `files` names of the measure list, stopping at the
        // list's end whatever `files` says; `files` = 3 gives the partial folder that the finder
        // must not take for a set. Each temporary stream creates its file and closes it at the end
        // of the statement.
        for (std::size_t i = 0; i < files && i < names.size(); ++i) std::ofstream(path / names[i]);
        // An empty `manifest` writes no set.json at all, which is how a bare folder of measures,
        // like an installed classic set, is made.
        if (!manifest.empty()) std::ofstream(path / "set.json") << manifest;
        return path;
    }
    // Keeps the order All returned, so comparing these names checks order as well as membership.
    static std::vector<std::string> Names(const std::vector<MusicSet>& sets) {
        std::vector<std::string> names;
        for (const MusicSet& set : sets) names.push_back(set.name);
        return names;
    }

    fs::path root_ = fs::temp_directory_path() / ("zamrit-sets-" + std::to_string(::getpid()));
};

// Traced against the expected list: the classic set comes from `installed`, the first classic
// folder with every measure file, because `partial` has only three. build/measures, though named
// classic, is not listed again. share/sets gives baroque, broken and minor in alphabetical order
// and skips `nothing`. user/sets adds only mine, its minor being a name already listed. The
// repeated share/sets root adds nothing. The given folders follow, `missing` included.
TEST_F(SetFinderTest, ListsTheClassicSetThenTheRootsThenTheFoldersGiven) {
    const fs::path partial = MakeSet("work", "", 3);  // a few files: no set
    const fs::path installed = MakeSet("share/measures", "");
    MakeSet("build/measures", R"({"name": "classic"})");
    MakeSet("share/sets/minor", R"({"name": "minor", "title": "Minor keys"})");
    MakeSet("share/sets/baroque", R"({"name": "baroque"})");
    MakeSet("share/sets/broken", R"({"name": )");
    fs::create_directories(root_ / "share/sets/nothing");  // neither manifest nor files
    MakeSet("user/sets/minor", R"({"name": "minor"})");    // a name listed already
    MakeSet("user/sets/mine", R"({"name": "mine"})");
    const fs::path given = MakeSet("given", R"({"name": "given"})");

    // The classic set here has no manifest, so its name, parts and forms come from the finder's
    // own table.
    const SetFinder finder({.classic = {partial, installed, root_ / "build/measures"},
                            .roots = {root_ / "share/sets", root_ / "user/sets", root_ / "share/sets"},
                            .given = {given, root_ / "missing"}});
    const std::vector<MusicSet> sets = finder.All();
    EXPECT_EQ(Names(sets),
              (std::vector<std::string>{"classic", "baroque", "broken", "minor", "mine", "given", "missing"}));
    EXPECT_EQ(sets[0].folder, installed);
    EXPECT_EQ(sets[0].problem, "");
    EXPECT_EQ(sets[0].parts.size(), 4u);  // from the table of forms, without a manifest
    EXPECT_EQ(sets[0].parts[1].files, "TR");
    EXPECT_EQ(sets[0].parts[1].keyFifths, -1);
    // A manifest that fails to parse still yields a set, named after its folder and carrying the
    // parse problem.
    EXPECT_EQ(sets[2].problem, "set.json is not JSON");
    EXPECT_EQ(sets[3].title, "Minor keys");
    // A given folder that does not exist is still listed, under its folder's name, so it can be
    // reported.
    EXPECT_EQ(sets[6].problem, "the folder does not exist");
}

// Find tries the choice as the name of a set that All lists, then as a folder path. A path with
// `..` or a trailing slash still reaches minor. `loose` is found by its path but not by its name,
// because it lies under no root. A bare folder of every measure file is the classic set, and an
// empty choice finds nothing.
TEST_F(SetFinderTest, FindsByNameThenByFolder) {
    MakeSet("measures", R"({"name": "classic"})");
    const fs::path minor = MakeSet("sets/minor", R"({"name": "minor"})");
    const fs::path loose = MakeSet("loose", R"({"name": "loose"})");
    const fs::path bare = MakeSet("bare", "");
    const SetFinder finder({.classic = {root_ / "measures"}, .roots = {root_ / "sets"}, .given = {}});

    struct Case {
        std::string choice;
        std::string name;  // empty: nothing found
    };
    const Case cases[] = {
        {"minor", "minor"},
        {minor.string(), "minor"},
        {(root_ / "sets/../sets/minor/").string(), "minor"},
        {loose.string(), "loose"},
        {bare.string(), "classic"},  // every measure file and no manifest: the classic set
        {"loose", ""},               // a name no set found has, and no folder here
        {"major", ""},
        {(root_ / "nowhere").string(), ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const auto set = finder.Find(c.choice);
        // An empty expected name stands for no set; the choice is printed so a failing case can be
        // told apart.
        EXPECT_EQ(set ? set->name : "", c.name) << c.choice;
    }
}

// Choice prefers the name given and falls back to the environment's music set, or empty when both
// are empty. StandardPlaces takes the parent of the program's folder: /opt/z/bin gives
// /opt/z/share/zamrit-dice-game/sets, then /opt/z/sets, then the user's folder under
// home/.local/share. Extra folders go to `given` unchanged.
TEST_F(SetFinderTest, TheEnvironmentChoosesWhenNothingIsGivenAndNamesTheUsersFolder) {
    const SetEnvironment environment{.home = "/home/ada", .xdgDataHome = "", .musicSet = "minor"};
    EXPECT_EQ(SetFinder::Choice("", environment), "minor");
    EXPECT_EQ(SetFinder::Choice("baroque", environment), "baroque");
    EXPECT_EQ(SetFinder::Choice("", {}), "");

    const SetPlaces places = SetFinder::StandardPlaces("/opt/z/bin", environment, {"/x"});
    EXPECT_EQ(places.classic.size(), 3u);
    EXPECT_EQ(places.roots, (std::vector<fs::path>{"/opt/z/share/zamrit-dice-game/sets", "/opt/z/sets",
                                                   "/home/ada/.local/share/zamrit-dice-game/sets"}));
    EXPECT_EQ(places.given, (std::vector<fs::path>{"/x"}));
    // With no program folder only the user's root is left, and a set xdgDataHome replaces
    // home/.local/share.
    const SetPlaces xdg = SetFinder::StandardPlaces("", {.home = "/home/ada", .xdgDataHome = "/data", .musicSet = ""});
    EXPECT_EQ(xdg.roots, (std::vector<fs::path>{"/data/zamrit-dice-game/sets"}));
}

// A working folder with even one measure file and no manifest overrides the set's folder. One
// holding a set (`other`) does not, and neither does an empty one.
TEST_F(SetFinderTest, MeasureFilesOfTheWorkingFolderWinUnlessItIsASet) {
    MusicSet minor;
    minor.folder = MakeSet("minor", R"({"name": "minor"})");
    const fs::path loose = MakeSet("loose", "", 1);
    const fs::path aSet = MakeSet("other", R"({"name": "other"})");
    fs::create_directories(root_ / "empty");
    EXPECT_EQ(SetFinder::MeasureFolderOf(minor, loose), loose);
    EXPECT_EQ(SetFinder::MeasureFolderOf(minor, aSet), minor.folder);
    EXPECT_EQ(SetFinder::MeasureFolderOf(minor, root_ / "empty"), minor.folder);
}

}  // namespace
}  // namespace zamrit
