// The manifest of a set of music, read as the game and the tool read it: a good manifest whole,
// and every broken one still a set named after its folder, with its problem in words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sets/SetManifest.h"

namespace zamrit {
namespace {

// Parse takes the manifest text and the folder separately; the folder is stored as passed and is
// not read here.
TEST(SetManifestTest, AGoodManifestIsReadWhole) {
    const MusicSet set = SetManifest::Parse(R"({"name": "minor", "title": "Minor keys", "description": "Sad",
        "parts": [{"files": "MN", "form": "minuet", "section": "Minuet", "key": "A minor", "keyFifths": 0,
                   "metre": "3/4", "tempo": 120, "instruments": ["Violin", "Cello"], "description": "Slow"},
                  {"files": "TR", "keyFifths": -1}]})",
                                            "/sets/minor");
    EXPECT_EQ(set.problem, "");
    EXPECT_EQ(set.name, "minor");
    EXPECT_EQ(set.title, "Minor keys");
    EXPECT_EQ(set.description, "Sad");
    EXPECT_EQ(set.folder, "/sets/minor");
    ASSERT_EQ(set.parts.size(), 2u);
    const MusicSet::Part& part = set.parts[0];
    EXPECT_EQ(part.files, "MN");
    EXPECT_EQ(part.form, "minuet");
    EXPECT_EQ(part.section, "Minuet");
    EXPECT_EQ(part.key, "A minor");
    EXPECT_EQ(part.metre, "3/4");
    EXPECT_EQ(part.tempo, 120);
    EXPECT_EQ(part.instruments, (std::vector<std::string>{"Violin", "Cello"}));
    EXPECT_EQ(part.description, "Slow");
    EXPECT_EQ(set.parts[1].keyFifths, -1);
}

// When no name can be read, the set falls back to the last part of its folder, "sets/folder"
// giving "folder". Once a name is read, a later fault keeps it, as the title case shows.
TEST(SetManifestTest, ABrokenManifestNamesItsFault) {
    struct Case {
        // The manifest text, fed to Parse as it stands.
        const char* text;
        const char* name;     // the set's name: its own, or its folder's
        const char* problem;  // the problem, whole
    };
    const Case cases[] = {
        {R"({"name": "minor", "title": )", "folder", "set.json is not JSON"},
        {"", "folder", "set.json is not JSON"},
        {R"(["minor"])", "folder", "set.json is not a JSON object"},
        {R"({"title": "No name"})", "folder", "set.json gives no name"},
        {R"({"name": 7})", "folder", "\"name\" is not a text"},
        {R"({"name": "m", "title": ["x"]})", "m", "\"title\" is not a text"},
        {R"({"name": "m", "parts": {"files": "MN"}})", "m", "\"parts\" is not a list of objects"},
        {R"({"name": "m", "parts": ["MN"]})", "m", "part 1 is not an object"},
        {R"({"name": "m", "parts": [{"files": 1, "tempo": "fast"}]})", "m",
         "part 1: \"files\" is not a text; part 1: \"tempo\" is not a whole number"},
        {R"({"name": "m", "parts": [{"keyFifths": 1.5}, {"tempo": 99999999999}]})", "m",
         "part 1: \"keyFifths\" is not a whole number; part 2: \"tempo\" is not a whole number"},
        {R"({"name": "m", "parts": [{"instruments": ["Violin", 2]}]})", "m",
         "part 1: \"instruments\" is not a list of texts"},
    };
    // Every fault of the parts is collected, not just the first. Parts count from 1 and are joined
    // with "; ". 99999999999 fails as a whole number like 1.5 does, as the expected problems show.
    for (const Case& c : cases) {
        const MusicSet set = SetManifest::Parse(c.text, "sets/folder");
        EXPECT_EQ(set.name, c.name) << c.text;
        EXPECT_EQ(set.problem, c.problem) << c.text;
        // The folder is kept even when nothing else could be read.
        EXPECT_EQ(set.folder, "sets/folder");
    }
}

// Read looks for set.json in a folder. A missing folder, a missing file, and a directory named
// set.json all give the same "missing" problem. Each set is named after the folder, with a
// trailing slash ignored.
TEST(SetManifestTest, AMissingOrUnreadableManifestIsAProblemOfTheFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("zamrit-manifest-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "empty");
    // A directory in set.json's place checks that Read needs a file, not just the name.
    std::filesystem::create_directories(root / "folded" / "set.json");  // a folder, not a file
    std::filesystem::create_directories(root / "good");
    std::ofstream(root / "good" / "set.json") << R"({"name": "good"})";

    struct Case {
        const char* folder;
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "empty", "set.json is missing"},
        {"empty/", "empty", "set.json is missing"},
        {"folded", "folded", "set.json is missing"},
        {"nowhere", "nowhere", "set.json is missing"},
        {"good", "good", ""},
    };
    for (const Case& c : cases) {
        const MusicSet set = SetManifest::Read(root / c.folder);
        EXPECT_EQ(set.name, c.name) << c.folder;
        EXPECT_EQ(set.problem, c.problem) << c.folder;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zamrit
