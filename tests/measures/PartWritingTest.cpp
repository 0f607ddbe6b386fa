// The part writing of the generated measure files of every set, read through the library as
// the game reads them: every file on its own, every pair of files that can follow each other in
// a piece, and how much the thrown pieces of a set differ.
#include <algorithm>
#include <compare>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/dice/FormFacts.h"
#include "app/dice/MeasureOrder.h"
#include "melody/MobileTrackData.h"
#include "melody/core/MobileCommand.h"
#include "mfi/MFiData.h"
#include "mfi/MFiTrack.h"
#include "support/RecordedReports.h"
#include "support/ScopedWorkingFolder.h"
#include "tools/counterpoint/Counterpoint.h"

namespace zamrit {
namespace {

using measures::Counterpoint;
using measures::Fault;
using measures::FaultKind;
using measures::Passage;

constexpr std::int32_t kBeat = 96;  // ticks per quarter note after loading

using measures::PitchClass;

// What the test knows of each part: metre, the keys it cadences in, and its phrase ends.
struct Part {
    std::string prefix;
    std::int32_t bars;
    std::int32_t beatsPerBar;
    std::int32_t tonic;                     // pitch class
    std::vector<std::int32_t> tonics;       // pitch classes of the keys it closes in
    std::vector<std::int32_t> minorTonics;  // those of them that are minor
    std::set<std::int32_t> phraseEnds;
    std::int32_t finalBar;  // 0: the part does not end the piece
};

// A set of measure files, its parts, and what its music must keep.
struct MeasureSet {
    std::string name;
    std::string folder;
    std::vector<Part> parts;
    bool distinctMusic;         // no two files of a bar position sound the same notes
    double sharedMelodyAtMost;  // of the melody notes two random throws of a form share
    bool heldEnding;            // the piece ends on a held tonic, not a note and a rest
    // Moving bars whose accompaniment keeps to one or two rhythms: a continuo's bass walks on
    // where the plan leaves it no other way into the next bar.
    std::int32_t steadyAccompanimentBars = 0;
};

// Named in a test's output by its name alone.
void PrintTo(const MeasureSet& set, std::ostream* out) { *out << set.name; }

std::string SetFolder(const std::string& name) { return std::string(ZAMRIT_SETS_DIR) + "/" + name; }

const std::vector<MeasureSet>& Sets() {
    static const std::vector<MeasureSet> sets{
        {"classic",
         ZAMRIT_MEASURE_DIR,
         {
             {"MN", 16, 3, 0, {0, 7}, {}, {4, 8, 12, 16}, 16},
             {"TR", 16, 3, 5, {5, 0}, {}, {4, 8, 12, 16}, 16},
             {"DA", 8, 2, 7, {7, 2}, {}, {4, 8}, 0},
             {"DB", 8, 2, 7, {7}, {}, {4, 8}, 8},
         },
         true,
         0.30,
         true,
         2},
        {"minor",
         SetFolder("minor"),
         {
             {"MN", 16, 3, 9, {9, 0}, {9}, {4, 8, 12, 16}, 16},
             {"TR", 16, 3, 5, {5}, {}, {4, 8, 12, 16}, 16},
             {"DA", 8, 2, 4, {4, 7}, {4}, {4, 8}, 0},
             {"DB", 8, 2, 4, {4}, {4}, {4, 8}, 8},
         },
         true,
         0.30,
         true,
         1},
        {"baroque",
         SetFolder("baroque"),
         {
             {"MN", 16, 3, 0, {0, 7}, {}, {4, 8, 16}, 16},
             {"TR", 16, 3, 5, {5, 0}, {}, {4, 8, 12, 16}, 16},
             {"DA", 8, 2, 7, {7, 2}, {}, {4, 8}, 0},
             {"DB", 8, 2, 7, {7}, {}, {4, 8}, 8},
         },
         true,
         0.30,
         true,
         0},
        {"romantic",
         SetFolder("romantic"),
         {
             {"MN", 16, 3, 3, {3, 0, 5, 10, 8}, {0, 5, 10}, {4, 8, 12, 16}, 16},
             {"TR", 16, 3, 8, {8, 10, 3}, {10, 8}, {4, 8, 12, 16}, 16},
             {"DA", 8, 2, 10, {10, 0, 5}, {0, 5}, {4, 8}, 0},
             {"DB", 8, 2, 10, {10, 5, 3}, {5, 10}, {4, 8}, 8},
         },
         true,
         0.30,
         true,
         2},
    };
    return sets;
}

struct Note {
    std::int32_t start;
    std::int32_t gate;
    std::int32_t key;
    auto operator<=>(const Note&) const = default;
};

// One measure file as loaded: its notes by channel (melody, bass, inner voice).
struct LoadedMeasure {
    std::string name;
    std::vector<std::vector<Note>> voices;
    Passage passage;
};

LoadedMeasure Load(const std::string& name, const Part& part) {
    LoadedMeasure measure{name, std::vector<std::vector<Note>>(3), {}};
    const MFiData file(name, 4);
    std::int32_t now = 0;
    for (const auto& event : file.GetTrack(0)->trackData->Events()) {
        now += event.delta;
        if (event.kind == kNoteEvent && event.channel >= 0 && event.channel < 3) {
            measure.voices[static_cast<std::size_t>(event.channel)].push_back({now, event.duration, event.key});
        }
    }
    std::vector<std::vector<Counterpoint::Onset>> onsets;
    for (const auto& voice : measure.voices) {
        onsets.emplace_back();
        for (const Note& note : voice) onsets.back().push_back({note.start, note.gate, note.key});
    }
    measure.passage = Counterpoint::Bar(onsets, kBeat, kBeat * part.beatsPerBar, part.tonics, part.minorTonics);
    return measure;
}

std::string FileName(const std::string& prefix, std::int32_t sum, std::int32_t bar) {
    return MeasureFileName(prefix + "_00_00.dat", sum, prefix == "TR" ? bar + 16 : bar);
}

// Every bar a bar of the part can be followed by in a thrown piece.
std::vector<std::pair<std::size_t, std::int32_t>> Following(const std::vector<Part>& parts, std::size_t part,
                                                            std::int32_t bar) {
    if (bar < parts[part].bars) return {{part, bar + 1}};
    if (parts[part].prefix == "MN") return {{1, 1}};          // minuet into trio
    if (parts[part].prefix == "DA") return {{2, 1}, {3, 1}};  // the repeat, and on
    return {};
}

class PartWritingTest : public ::testing::TestWithParam<MeasureSet> {
protected:
    const std::vector<Part>& Parts() const { return GetParam().parts; }
    void SetUp() override {
        for (std::size_t p = 0; p < Parts().size(); ++p) {
            const Part& part = Parts()[p];
            const std::int32_t firstSum = part.prefix == "TR" ? 1 : 2;
            const std::int32_t lastSum = part.prefix == "TR" ? 6 : 12;
            for (std::int32_t bar = 1; bar <= part.bars; ++bar) {
                for (std::int32_t sum = firstSum; sum <= lastSum; ++sum) {
                    measures_[{p, bar}].push_back(Load(FileName(part.prefix, sum, bar), part));
                }
            }
        }
    }
    testing::ScopedWorkingFolder inMeasures_{GetParam().folder};
    std::map<std::pair<std::size_t, std::int32_t>, std::vector<LoadedMeasure>> measures_;
    testing::RecordedReports reports_;
};

std::string Describe(const std::vector<Fault>& faults) {
    std::string text;
    for (const Fault& fault : faults) {
        text += " kind " + std::to_string(static_cast<int>(fault.kind)) + " at " + std::to_string(fault.tick) +
                " voices " + std::to_string(fault.voice) + "/" + std::to_string(fault.otherVoice);
    }
    return text;
}

TEST_P(PartWritingTest, EveryMeasureAndEveryJunctionKeepsTheRules) {
    std::int32_t pairs = 0;
    std::int32_t directPairs = 0;
    std::int32_t melodySteps = 0;
    std::int32_t finalPairs = 0;
    std::int32_t faultyPairs = 0;
    std::int32_t arrivals = 0;
    for (const auto& [position, alternatives] : measures_) {
        const Part& part = Parts()[position.first];
        const std::int32_t barTicks = kBeat * part.beatsPerBar;
        for (const LoadedMeasure& measure : alternatives) {
            EXPECT_TRUE(Counterpoint::Check(measure.passage).empty())
                << measure.name << Describe(Counterpoint::Check(measure.passage));
            if (part.phraseEnds.count(position.second)) {
                // An arrival: the melody's last note holds for two beats or more (a whole 2/4
                // bar), or the melody is silent through the last beat. Where a set ends its
                // parts on a held tonic, the part's closing bar holds it for two beats or more
                // (or the last beat of a bar of two) to the bar line, or to a breath a
                // sixteenth before it where another section follows.
                const Note& last = measure.voices[0].back();
                const bool held = last.start <= barTicks - 2 * kBeat;
                const bool rests = last.start + last.gate <= barTicks - kBeat;
                if (GetParam().heldEnding && part.finalBar == position.second) {
                    const bool endsPiece = Following(Parts(), position.first, position.second).empty();
                    const std::int32_t heldFrom = part.beatsPerBar > 2 ? barTicks - 2 * kBeat : barTicks - kBeat;
                    const std::int32_t heldTo = endsPiece ? barTicks : barTicks - kBeat / 4;
                    EXPECT_TRUE(PitchClass(last.key) == part.tonic && last.start <= heldFrom &&
                                last.start + last.gate >= heldTo)
                        << measure.name << " does not end on a held tonic";
                } else {
                    EXPECT_TRUE(held || rests) << measure.name << " has no arrival";
                }
                ++arrivals;
            }
        }
        for (const auto& next : Following(Parts(), position.first, position.second)) {
            const Part& nextPart = Parts()[next.first];
            const bool final = nextPart.finalBar == next.second;
            for (const LoadedMeasure& first : alternatives) {
                for (const LoadedMeasure& second : measures_.at(next)) {
                    ++pairs;
                    const std::vector<Fault> faults =
                        Counterpoint::Check(Counterpoint::Join(first.passage, second.passage));
                    const auto direct = std::count_if(faults.begin(), faults.end(), [](const Fault& f) {
                        return f.kind == FaultKind::DirectIntoDownbeat;
                    });
                    directPairs += direct > 0;
                    if (static_cast<std::size_t>(direct) != faults.size()) {
                        ++faultyPairs;
                        ADD_FAILURE() << first.name << " -> " << second.name << Describe(faults);
                    }
                    const std::int32_t from = first.voices[0].back().key;
                    const std::int32_t to = second.voices[0].front().key;
                    melodySteps += std::abs(to - from) <= 2;
                    if (final) {
                        ++finalPairs;
                        // A perfect authentic cadence: root-position dominant with its leading
                        // tone, root-position tonic, the melody stepping onto the tonic.
                        const std::int32_t tonic = nextPart.tonic;
                        const bool dominantBass = PitchClass(first.voices[1].back().key) == PitchClass(tonic + 7);
                        const bool tonicBass = PitchClass(second.voices[1].front().key) == tonic;
                        bool leadingTone = false;
                        for (const auto& voice : first.voices) {
                            for (const Note& note : voice) {
                                if (note.start + note.gate > barTicks - kBeat &&
                                    PitchClass(note.key) == PitchClass(tonic + 11)) {
                                    leadingTone = true;
                                }
                            }
                        }
                        EXPECT_TRUE(dominantBass && tonicBass && leadingTone && PitchClass(to) == tonic &&
                                    std::abs(to - from) <= 2 && to != from)
                            << first.name << " -> " << second.name << " is no perfect authentic cadence";
                    }
                }
            }
        }
    }
    EXPECT_EQ(faultyPairs, 0);
    EXPECT_LE(directPairs * 100, pairs * 5) << "direct fifths or octaves into the downbeat";
    EXPECT_GE(melodySteps * 100, pairs * 60) << "the melody moves by step at the bar line";
    EXPECT_TRUE(reports_.Lines().empty());
    std::cout << GetParam().name << " part writing: " << measures_.size() << " bars, " << pairs << " junction pairs, "
              << faultyPairs << " with faults, direct fifths/octaves " << 100.0 * directPairs / pairs
              << " %, melody by step at the bar line " << 100.0 * melodySteps / pairs << " %, " << finalPairs
              << " final cadences, " << arrivals << " phrase ends" << std::endl;
}

// The rhythm of the bass and inner voice, and the melody's rhythm and intervals.
std::vector<std::int32_t> AccompanimentRhythm(const LoadedMeasure& measure) {
    std::vector<std::int32_t> rhythm;
    for (std::size_t voice = 1; voice < measure.voices.size(); ++voice) {
        for (const Note& note : measure.voices[voice]) rhythm.push_back(note.start);
        rhythm.push_back(-1);
    }
    return rhythm;
}

std::vector<std::int32_t> MelodicFigure(const LoadedMeasure& measure) {
    std::vector<std::int32_t> figure;
    const auto& melody = measure.voices[0];
    for (std::size_t i = 0; i < melody.size(); ++i) {
        figure.push_back(melody[i].start);
        if (i > 0) figure.push_back(melody[i].key - melody[i - 1].key);
    }
    return figure;
}

// The notes of a measure as heard: onset and key of every note of every voice.
std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> Music(const LoadedMeasure& measure) {
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> music;
    for (const auto& voice : measure.voices) {
        music.emplace_back();
        for (const Note& note : voice) music.back().emplace_back(note.start, note.key);
    }
    return music;
}

TEST_P(PartWritingTest, BarsOfferVariedMeasures) {
    std::set<std::vector<std::int32_t>> minuetFigures;
    std::int32_t sameMusicPairs = 0;
    std::vector<std::string> steadyBars;  // moving bars with fewer than three accompaniment rhythms
    for (const auto& [position, alternatives] : measures_) {
        const Part& part = Parts()[position.first];
        std::set<std::vector<std::vector<Note>>> distinct;
        std::set<std::vector<std::int32_t>> patterns;
        for (std::size_t a = 0; a < alternatives.size(); ++a) {
            for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
                sameMusicPairs += Music(alternatives[a]) == Music(alternatives[b]);
            }
        }
        for (const LoadedMeasure& measure : alternatives) {
            distinct.insert(measure.voices);
            patterns.insert(AccompanimentRhythm(measure));
            if (part.prefix == "MN") minuetFigures.insert(MelodicFigure(measure));
        }
        const std::string bar = part.prefix + " bar " + std::to_string(position.second);
        EXPECT_EQ(distinct.size(), alternatives.size()) << bar << ": two measures alike";
        if (!part.phraseEnds.count(position.second)) {
            EXPECT_GE(patterns.size(), 1u) << bar << ": no accompaniment";
            if (patterns.size() < 3u) steadyBars.push_back(bar);
        }
    }
    EXPECT_LE(steadyBars.size(), static_cast<std::size_t>(GetParam().steadyAccompanimentBars))
        << "bars with fewer than three accompaniment rhythms: " << ::testing::PrintToString(steadyBars);
    EXPECT_GE(minuetFigures.size(), 30u);
    if (GetParam().distinctMusic) {
        EXPECT_EQ(sameMusicPairs, 0) << "files of one bar with the same notes";
    }
    std::cout << GetParam().name << ": " << sameMusicPairs << " pairs of files of one bar with the same notes"
              << std::endl;
}

// How often the dice of a bar throw `sum`: two dice (2-12) or one (1-6).
double SumChance(std::int32_t dice, std::int32_t sum) { return dice == 2 ? (6 - std::abs(sum - 7)) / 36.0 : 1 / 6.0; }

// The melody notes (onset and key) two measures share.
std::size_t SharedMelodyNotes(const LoadedMeasure& a, const LoadedMeasure& b) {
    std::size_t shared = 0;
    for (const Note& x : a.voices[0]) {
        shared += std::count_if(b.voices[0].begin(), b.voices[0].end(),
                                [&x](const Note& y) { return y.start == x.start && y.key == x.key; });
    }
    return shared;
}

// The part of its melody notes a throw of `form` shares with another, on average over all
// pairs of throws: every pair of measures of every bar, weighted by how often the dice throw
// their sums (a repeated part counts twice).
double SharedMelodyOfThrows(const std::map<std::pair<std::size_t, std::int32_t>, std::vector<LoadedMeasure>>& measures,
                            PieceForm form) {
    const std::size_t formIndex = form == PieceForm::MinuetTrio ? 0 : 1;
    double shared = 0;
    double notes = 0;
    for (std::size_t s = 0; s < FormFacts::kSectionsPerForm; ++s) {
        const FormFacts::Section& section = FormFacts::Of(form).sections[s];
        const double plays = section.repeated ? 2 : 1;
        for (std::int32_t bar = 1; bar <= section.barCount; ++bar) {
            const auto& alternatives = measures.at({formIndex * FormFacts::kSectionsPerForm + s, bar});
            for (std::size_t a = 0; a < alternatives.size(); ++a) {
                const double chanceA = SumChance(section.dice, section.FirstSum() + static_cast<std::int32_t>(a));
                notes += plays * chanceA * static_cast<double>(alternatives[a].voices[0].size());
                for (std::size_t b = 0; b < alternatives.size(); ++b) {
                    const double chanceB = SumChance(section.dice, section.FirstSum() + static_cast<std::int32_t>(b));
                    shared += plays * chanceA * chanceB *
                              static_cast<double>(SharedMelodyNotes(alternatives[a], alternatives[b]));
                }
            }
        }
    }
    return shared / notes;
}

// Two throws of one form share few of their melody notes: the dice choose the music.
TEST_P(PartWritingTest, ThrowsOfOneFormShareFewMelodyNotes) {
    for (const PieceForm form : {PieceForm::MinuetTrio, PieceForm::Dance}) {
        const double share = SharedMelodyOfThrows(measures_, form);
        EXPECT_LE(share, GetParam().sharedMelodyAtMost) << FormFacts::Of(form).name;
        std::cout << GetParam().name << " " << FormFacts::Of(form).name << ": two throws share " << 100.0 * share
                  << " % of their melody notes" << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PartWritingTest, ::testing::ValuesIn(Sets()),
                         [](const ::testing::TestParamInfo<MeasureSet>& info) { return info.param.name; });

}  // namespace
}  // namespace zamrit
