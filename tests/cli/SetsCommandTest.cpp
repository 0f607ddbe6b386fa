// Sets of music through the built tool: `sets` lists them, `--set` and ZAMRIT_MUSIC_SET choose
// the one a piece is composed from, and `check` finds a planted fault in one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/dice/MeasureOrder.h"
#include "support/MeasureFiles.h"
#include "support/ToolRun.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;

// Sets an environment variable for the tool runs of one test, then takes it away again.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedVariable() { ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

class SetsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "empty");
        // Set and user folders of their own, whatever the machine has.
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    // A copy of the classic measure files in `folder`, with `manifest` when not empty.
    fs::path CopyOfClassic(const std::string& folder, const std::string& manifest) {
        const fs::path path = root_ / folder;
        fs::create_directories(path);
        for (const std::string& name : AllMeasureFileNames())
            fs::copy_file(fs::path(ZAMRIT_MEASURE_DIR) / name, path / name);
        if (!manifest.empty()) std::ofstream(path / "set.json") << manifest;
        return path;
    }
    // A set whose minuet files are all hand-made measures, so every minuet sounds otherwise.
    fs::path HandMadeSet(const std::string& folder, const std::string& name) {
        const fs::path path = CopyOfClassic(folder, R"({"name": ")" + name + R"(", "title": "Hand-made"})");
        std::vector<std::string> minuet;
        for (const std::string& file : AllMeasureFileNames()) {
            if (file.starts_with("MN")) minuet.push_back(file);
        }
        EXPECT_TRUE(testing::WriteMeasureFiles(path, minuet));
        return path;
    }

    fs::path root_ = fs::temp_directory_path() / ("zamrit-sets-tool-" + std::to_string(::getpid()));
    ScopedVariable data_{"XDG_DATA_HOME", (root_ / "data").string()};
};

TEST_F(SetsCommandTest, ListsTheSetsFoundAndThoseGiven) {
    const fs::path user = HandMadeSet("data/zamrit-dice-game/sets/handmade", "handmade");
    fs::create_directories(root_ / "broken");
    std::ofstream(root_ / "broken" / "set.json") << "{";
    const auto run = RunTool("sets '" + (root_ / "broken").string() + "'", (root_ / "empty").string());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_TRUE(json["chosen"].is_null());
    std::vector<std::string> names;
    for (const auto& set : json["sets"]) names.push_back(set["name"]);
    // The build's classic set, the sets the build writes beside it (minor among them), the
    // user's set, the folder given.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "classic");
    EXPECT_THAT(names, ::testing::Contains("minor"));
    EXPECT_THAT(std::vector<std::string>(names.end() - 2, names.end()), ::testing::ElementsAre("handmade", "broken"));
    const auto& classic = json["sets"][0];
    EXPECT_TRUE(fs::equivalent(classic["folder"].get<std::string>(), ZAMRIT_MEASURE_DIR));
    EXPECT_EQ(classic["parts"].size(), 4u);
    const auto& handmade = json["sets"][names.size() - 2];
    EXPECT_EQ(handmade["title"], "Hand-made");
    EXPECT_EQ(handmade["folder"], user.string());
    EXPECT_TRUE(handmade["problem"].is_null());
    EXPECT_EQ(json["sets"][names.size() - 1]["problem"], "set.json is not JSON");
}

TEST_F(SetsCommandTest, TheSetChosenComposesThePieceUnlessTheWorkingFolderHasItsOwnFiles) {
    const std::string handmade = HandMadeSet("data/zamrit-dice-game/sets/handmade", "handmade").string();
    const fs::path loose = CopyOfClassic("loose", "");  // measure files, no set
    const std::string empty = (root_ / "empty").string();
    const auto classic = RunTool("midi --form minuet --seed 3", ZAMRIT_MEASURE_DIR);
    ASSERT_EQ(classic.status, 0) << classic.err;

    struct Case {
        std::string args;
        std::string folder;
        std::string variable;  // ZAMRIT_MUSIC_SET, when not empty
        bool classicSound;
    };
    const Case cases[] = {
        {"--set handmade", empty, "", false},
        {"--set '" + handmade + "'", empty, "", false},
        {"", empty, "handmade", false},
        {"--set classic", empty, "handmade", true},    // --set wins over the variable
        {"--set handmade", loose.string(), "", true},  // the working folder's files win
        {"", loose.string(), "handmade", true},
        {"--set handmade", handmade, "", false},
    };
    for (const Case& c : cases) {
        std::optional<ScopedVariable> variable;
        if (!c.variable.empty()) variable.emplace("ZAMRIT_MUSIC_SET", c.variable);
        const auto run = RunTool("midi --form minuet --seed 3 " + c.args, c.folder);
        EXPECT_EQ(run.status, 0) << c.args << run.err;
        EXPECT_EQ(run.out == classic.out, c.classicSound) << c.args << " in " << c.folder << " " << c.variable;
    }
}

// The score of a piece of a set is written in the set's keys and named after it, as the game's
// score window writes it; the classic set's, and a piece of the working folder's own files,
// are written as before.
TEST_F(SetsCommandTest, TheScoreFollowsTheSetItsPieceIsComposedFrom) {
    const fs::path loose = CopyOfClassic("loose", "");
    const std::string empty = (root_ / "empty").string();
    struct Case {
        std::string set;
        std::string folder;
        std::string subtitleLine;  // empty: none
        std::string firstKey;
    };
    const Case cases[] = {
        {"minor", empty, "<movement-title>Minor keys</movement-title>", "<mode>minor</mode>"},
        {"classic", empty, "", "<mode>major</mode>"},
        {"minor", loose.string(), "", "<mode>major</mode>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set + " in " + c.folder);
        const fs::path out = root_ / "score.musicxml";
        const auto run = RunTool(
            "score --form minuet --seed 3 --set " + c.set + " --format musicxml -o '" + out.string() + "'", c.folder);
        ASSERT_EQ(run.status, 0) << run.err;
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        const std::string xml = text.str();
        const std::size_t title = xml.find("<movement-title>");
        EXPECT_EQ(title == std::string::npos ? "" : xml.substr(title, xml.find('\n', title) - title), c.subtitleLine);
        const std::size_t mode = xml.find("<mode>");
        ASSERT_NE(mode, std::string::npos);
        EXPECT_EQ(xml.substr(mode, c.firstKey.size()), c.firstKey);
    }
}

TEST_F(SetsCommandTest, ThrowNamesTheSetOnlyWhenOneIsChosen) {
    HandMadeSet("data/zamrit-dice-game/sets/handmade", "handmade");
    const auto plain = RunTool("throw --form dance --seed 4");
    const auto chosen = RunTool("throw --form dance --seed 4 --set handmade", (root_ / "empty").string());
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    auto json = nlohmann::json::parse(chosen.out);
    EXPECT_EQ(json["set"], "handmade");
    EXPECT_EQ(json["folder"], (root_ / "data/zamrit-dice-game/sets/handmade").string());
    json.erase("set");
    json.erase("folder");
    EXPECT_EQ(json, nlohmann::json::parse(plain.out));
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("set"));
}

TEST_F(SetsCommandTest, AnUnknownSetIsAUsageError) {
    struct Case {
        std::string args;
        std::string variable;
        std::string message;
    };
    const Case cases[] = {
        {"throw --form dance --set nosuch", "", "no set of music named nosuch was found"},
        {"midi --form dance --set nosuch", "", "no set of music named nosuch was found"},
        {"play --form dance --set ./nowhere", "", "no set of music named ./nowhere was found"},
        {"render --form dance -o x.wav", "nosuch", "nosuch (from ZAMRIT_MUSIC_SET)"},
        {"score --form dance --format musicxml -o x.xml", "nosuch", "nosuch (from ZAMRIT_MUSIC_SET)"},
        {"midi --measures MN_07_01.dat --set classic", "", "--set goes with --form"},
        {"check nosuch", "", "no set of music or folder named nosuch"},
        {"throw --form dance --set ''", "classic", "the set is empty"},
        {"midi --form dance --set ''", "classic", "the set is empty"},
    };
    for (const Case& c : cases) {
        std::optional<ScopedVariable> variable;
        if (!c.variable.empty()) variable.emplace("ZAMRIT_MUSIC_SET", c.variable);
        const auto run = RunTool(c.args, (root_ / "empty").string());
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_THAT(run.err, ::testing::HasSubstr(c.message)) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

TEST_F(SetsCommandTest, CheckFindsTheClassicSetCleanAndAPlantedFault) {
    const auto clean = RunTool("check '" ZAMRIT_MEASURE_DIR "'");
    EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
    const auto cleanJson = nlohmann::json::parse(clean.out);
    EXPECT_EQ(cleanJson["files"], 448);
    EXPECT_EQ(cleanJson["faultyPairs"], 0);
    // Minuet 15 x 11 x 11, into the trio 11 x 6, trio 15 x 6 x 6; dance 7 x 11 x 11 in each
    // part, and its first part's last bar into its repeat and into the second part.
    EXPECT_EQ(cleanJson["pairs"], 15 * 121 + 66 + 15 * 36 + 2 * 7 * 121 + 2 * 121);
    EXPECT_TRUE(cleanJson["clean"].get<bool>());

    // A measure that leaps more than an octave in its melody, in place of minuet bar 5, sum 7;
    // and a file of the trio taken away.
    const fs::path planted = CopyOfClassic("planted", R"({"name": "planted"})");
    ASSERT_TRUE(testing::MeasureFile(20).WriteFile(planted / "MN_07_05.dat"));
    fs::remove(planted / "TR_03_20.dat");
    const auto run = RunTool("check '" + planted.string() + "'");
    EXPECT_EQ(run.status, 1) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_FALSE(json["clean"].get<bool>());
    EXPECT_EQ(json["set"], "planted");
    EXPECT_EQ(json["files"], 447);
    EXPECT_EQ(json["missing"], nlohmann::json::array({"TR_03_20.dat"}));
    EXPECT_GE(json["faultyPairs"].get<int>(), 22);  // 11 measures before it, 11 after
    EXPECT_GT(json["rules"]["forbiddenLeap"].get<int>(), 0);
    ASSERT_FALSE(json["offences"].empty());
    EXPECT_LE(json["offences"].size(), 20u);
    bool leapNamed = false;
    for (const auto& offence : json["offences"]) {
        EXPECT_TRUE(offence["first"] == "MN_07_05.dat" || offence["second"] == "MN_07_05.dat") << offence;
        leapNamed |= offence["file"] == "MN_07_05.dat" && offence["rule"] == "forbiddenLeap";
    }
    EXPECT_TRUE(leapNamed) << json["offences"];
}

}  // namespace
}  // namespace zamrit
