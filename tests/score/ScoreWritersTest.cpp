/*
 * Checks the LilyPond and MusicXML writers against the hand-made score built from the test
 * helpers. The whole text of each writer is compared with a stored file. The screen page option
 * and the keys and subtitle are checked by regular expressions over variants of the hand-made
 * layout. HandMadeScore rebuilds the score on each call, so no test sees another's changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "score/LilyPondWriter.h"
#include "score/MusicXmlWriter.h"
#include "score/ScoreBuilder.h"
#include "support/HandMadeMeasures.h"

namespace zamrit {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

score::Score HandMadeScore() {
    const auto melody = testing::MelodyOf(testing::HandMadeNotes());
    return score::ScoreBuilder::Build(*melody, testing::HandMadeLayout());
}

// The written text of the hand-made bars, compared whole: values, rests, ties, beams,
// accidentals, voices, keys, metres, labels, bar numbers and the repeat sign.
TEST(ScoreWritersTest, HandMadeBarsAsLilyPond) {
    // Any change in the output, even of spacing, fails this test until the stored file is written
    // again.
    EXPECT_EQ(score::LilyPondWriter::Write(HandMadeScore()),
              ReadText(std::filesystem::path(ZAMRIT_SCORE_DATA) / "hand-made.ly"));
}

TEST(ScoreWritersTest, HandMadeBarsAsMusicXml) {
    EXPECT_EQ(score::MusicXmlWriter::Write(HandMadeScore()),
              ReadText(std::filesystem::path(ZAMRIT_SCORE_DATA) / "hand-made.musicxml"));
}

TEST(ScoreWritersTest, TheScreenPageIsOneTallPage) {
    const std::string text = score::LilyPondWriter::Write(HandMadeScore(), score::LilyPondWriter::Page::Screen);
    // The screen page breaks as a single page and sets no paper size.
    EXPECT_NE(text.find("page-breaking = #ly:one-page-breaking"), std::string::npos);
    EXPECT_EQ(text.find("set-paper-size"), std::string::npos);
}

// Every match of `pattern`'s first group in `text`, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// A minor section is written in the minor key of its signature, and a change of mode alone is
// a change of key; the subtitle goes under the title in both writers, and only when there is one.
TEST(ScoreWritersTest, MinorKeysAndTheSubtitle) {
    struct Case {
        std::int32_t firstFifths;
        bool firstMinor;
        std::int32_t secondFifths;
        bool secondMinor;
        std::string subtitle;
        std::vector<std::string> lilyPondKeys;
        std::vector<std::string> musicXmlKeys;
    };
    // Fifths 0 in minor is A minor, 4 is C sharp minor and -4 is F minor. A change of mode alone
    // (0 major to 0 minor) still writes a second key. Two sections in the same minor key write
    // only one.
    const std::vector<Case> cases{
        {0, false, 1, false, "", {"c \\major", "g \\major"}, {"0 major", "1 major"}},
        {0, true, 1, true, "Minor keys", {"a \\minor", "e \\minor"}, {"0 minor", "1 minor"}},
        {0, false, 0, true, "", {"c \\major", "a \\minor"}, {"0 major", "0 minor"}},
        {-1, true, -1, true, "", {"d \\minor"}, {"-1 minor"}},
        {4, true, -4, true, "", {"cis \\minor", "f \\minor"}, {"4 minor", "-4 minor"}},
    };
    const auto melody = testing::MelodyOf(testing::HandMadeNotes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lilyPondKeys.front());
        // Only the first two sections of the hand-made layout are changed; the notes stay the same
        // for every case.
        score::ScoreLayout layout = testing::HandMadeLayout();
        layout.sections[0].keyFifths = c.firstFifths;
        layout.sections[0].minor = c.firstMinor;
        layout.sections[1].keyFifths = c.secondFifths;
        layout.sections[1].minor = c.secondMinor;
        layout.subtitle = c.subtitle;
        const score::Score notation = score::ScoreBuilder::Build(*melody, layout);

        const std::string lilyPond = score::LilyPondWriter::Write(notation);
        // Captures a note name with an optional "is" or "es", followed by \major or \minor, as in
        // "cis \minor".
        EXPECT_EQ(Matches(lilyPond, R"(\\key ([a-g](?:is|es)? \\m[a-z]+))"), c.lilyPondKeys);
        EXPECT_EQ(Matches(lilyPond, R"re(subtitle = "([^"]*)")re"),
                  c.subtitle.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.subtitle});

        const std::string musicXml = score::MusicXmlWriter::Write(notation);
        std::vector<std::string> keys;
        // Each capture runs from the fifths to the mode, and the tags between them become a space:
        // "-1</fifths> <mode>minor" is kept as "-1 minor".
        for (const std::string& fifths : Matches(musicXml, R"(<fifths>(-?\d+</fifths>\s*<mode>[a-z]+)</mode>)")) {
            keys.push_back(std::regex_replace(fifths, std::regex(R"(</fifths>\s*<mode>)"), " "));
        }
        EXPECT_EQ(keys, c.musicXmlKeys);
        EXPECT_EQ(Matches(musicXml, "<movement-title>([^<]*)</movement-title>"),
                  c.subtitle.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.subtitle});
    }
}

}  // namespace
}  // namespace zamrit
