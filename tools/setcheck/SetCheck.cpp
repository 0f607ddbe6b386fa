/*
 * Run first builds one Position for every bar of every form from FormFacts::All(), linked to the
 * bars that may follow it. It then loads each dice-sum alternative of each bar through MFiData,
 * capturing the reader's reports so that a reported file counts as unreadable. Only after every
 * file is loaded does a Checker test each file alone and each pair along every follow link, adding
 * counts to the Result. Finish is called last; it orders the kept offences and moves them into the
 * Result.
 */
#include "tools/setcheck/SetCheck.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "app/dice/FormFacts.h"
#include "app/dice/MeasureOrder.h"
#include "melody/MobileTrackData.h"
#include "melody/core/MobileCommand.h"
#include "mfi/MFiData.h"
#include "mfi/MFiTrack.h"
#include "platform/MessageSink.h"
#include "platform/RecordingMessageSink.h"

namespace zamrit {
namespace {

using measures::Counterpoint;
using measures::Fault;
using measures::FaultKind;
using measures::Passage;

// Bar lengths are derived from this value: a form of 3 beats per bar gives 288 ticks.
constexpr std::int32_t kBeat = 96;      // ticks per quarter note once loaded
constexpr std::int32_t kVoices = 4;     // the channels a measure file plays on
constexpr std::int32_t kVoiceType = 4;  // as Play loads a measure file

using measures::PitchClass;

// A loaded file: its name, and the passage built from its notes.
struct Measure {
    std::string name;
    Passage passage;
};

// The files of one bar of a section: its alternatives, one per dice sum.
struct Position {
    // Points into the sections of a form returned by FormFacts::All().
    const FormFacts::Section* section;
    std::int32_t bar;  // 0-based within the section
    std::int32_t barTicks;
    std::vector<std::int32_t> tonics;
    std::vector<std::int32_t> minorTonics;
    std::vector<Measure> measures;
    // Indices into the same positions vector, not into a single form.
    std::vector<std::size_t> following;  // positions that can come next in a piece
};

// The keys a section closes in: its part's, else the key of its signature read as major.
SetCheck::PartKeys KeysOfPart(const FormFacts::Section& section, const std::vector<SetCheck::PartKeys>& keys) {
    for (const SetCheck::PartKeys& part : keys) {
        // The first entry for the section's prefix that has tonics wins; entries with empty tonics
        // fall through to the default.
        if (part.files == section.Prefix() && !part.tonics.empty()) return part;
    }
    // Each fifth is seven semitones, so keyFifths 2 gives 14, the pitch class of D. The second
    // tonic is its dominant, seven semitones up.
    const std::int32_t tonic = PitchClass(section.keyFifths * 7);
    // The default has no minor tonics, so the part is treated as closing in major keys only.
    return {std::string(section.Prefix()), {tonic, PitchClass(tonic + 7)}, {}};
}

// Every bar position of every form, each linked to the positions that can follow it.
std::vector<Position> Positions(const std::vector<SetCheck::PartKeys>& keys) {
    std::vector<Position> positions;
    for (const FormFacts& form : FormFacts::All()) {
        // Holds, for each section of this form, the index of its first position, recorded before
        // its bars are pushed.
        std::vector<std::size_t> firsts;
        for (const auto& section : form.sections) {
            firsts.push_back(positions.size());
            for (std::int32_t bar = 0; bar < section.barCount; ++bar) {
                const SetCheck::PartKeys part = KeysOfPart(section, keys);
                // Measures and following links stay empty here; they are filled after all
                // positions exist.
                positions.push_back({&section, bar, kBeat * form.beatsPerBar, part.tonics, part.minorTonics, {}, {}});
            }
        }
        for (std::size_t s = 0; s < form.sections.size(); ++s) {
            const auto& section = form.sections[s];
            // For example, a section of 4 bars whose first index is 10 has last = 13, and the loop
            // links 10 to 11, 11 to 12 and 12 to 13.
            const std::size_t last = firsts[s] + static_cast<std::size_t>(section.barCount) - 1;
            for (std::size_t p = firsts[s]; p < last; ++p) positions[p].following.push_back(p + 1);
            // A repeated section's last bar also leads back to its own first bar, so a last bar
            // can have two followers. Links never cross from one form to another.
            if (section.repeated) positions[last].following.push_back(firsts[s]);
            if (s + 1 < form.sections.size()) positions[last].following.push_back(firsts[s + 1]);
        }
    }
    return positions;
}

// Loads one measure file as Play does; false when it is not there, was reported or has no notes.
bool Load(const std::filesystem::path& path, const Position& position, Measure& measure, bool& missing) {
    std::error_code error;
    // The error_code overload keeps a failing status query from throwing; a directory also counts
    // as missing.
    missing = !std::filesystem::is_regular_file(path, error);
    if (missing) return false;
    // Reports made while the file loads are collected here, and any report makes the file
    // unreadable.
    RecordingMessageSink reports(CurrentMessageSink());
    const ScopedMessageSink collecting(reports);
    const MFiData file(path.string(), kVoiceType);
    const MFiTrack* track = file.GetTrack(0);
    if (track == nullptr || track->trackData == nullptr) return false;
    // There is one onset list per channel 0 to 3; notes on other channels are ignored.
    std::vector<std::vector<Counterpoint::Onset>> voices(kVoices);
    std::int32_t now = 0;
    bool notes = false;
    for (const auto& event : track->trackData->Events()) {
        // Every event's delta is added, notes or not, so onsets stay in absolute ticks from the
        // bar's start.
        now += event.delta;
        if (event.kind == kNoteEvent && event.channel >= 0 && event.channel < kVoices) {
            voices[static_cast<std::size_t>(event.channel)].push_back({now, event.duration, event.key});
            notes = true;
        }
    }
    while (!voices.empty() && voices.back().empty()) voices.pop_back();
    measure.passage = Counterpoint::Bar(voices, kBeat, position.barTicks, position.tonics, position.minorTonics);
    return notes && reports.Lines().empty();
}

// Each offence with the file it is heard in and the tick in that file.
SetCheck::Offence OffenceOf(const Fault& fault, const Measure& first, const Measure* second) {
    // In a joined passage, a tick at or past the first file's length lies in the second. For
    // example, with a length of 384, tick 400 becomes tick 16 of the second file.
    const bool inSecond = second != nullptr && fault.tick >= first.passage.lengthTicks;
    return {first.name,
            second != nullptr ? second->name : std::string(),
            inSecond ? second->name : first.name,
            inSecond ? fault.tick - first.passage.lengthTicks : fault.tick,
            fault.kind,
            fault.voice,
            fault.otherVoice};
}

class Checker {
public:
    // The Result is held by reference and must outlive the checker.
    explicit Checker(SetCheck::Result& result) : result_(result) {}

    void Alone(const Measure& measure) {
        const std::vector<Fault> faults = Counterpoint::Check(measure.passage);
        if (Note(faults, measure, nullptr)) ++result_.faultyFiles;
    }
    void Pair(const Measure& first, const Measure& second) {
        ++result_.pairs;
        const std::vector<Fault> faults = Counterpoint::Check(Counterpoint::Join(first.passage, second.passage));
        // A pair counts as direct at most once, however many direct faults it has.
        const bool direct = std::any_of(faults.begin(), faults.end(),
                                        [](const Fault& f) { return f.kind == FaultKind::DirectIntoDownbeat; });
        result_.directPairs += direct;
        // Both files of a faulty pair gain one count, and Finish ranks offences by these counts.
        if (Note(faults, first, &second)) {
            ++result_.faultyPairs;
            ++faultyPairsOf_[first.name];
            ++faultyPairsOf_[second.name];
        }
    }
    // Keeps the offences of the files in the most faulty pairs, in the order found.
    void Finish() {
        // The score is the higher faulty-pair count of the offence's files. A file checked alone
        // scores by its own count, and operator[] adds a zero for names never counted.
        const auto score = [this](const SetCheck::Offence& o) {
            return std::max(faultyPairsOf_[o.first], o.second.empty() ? 0 : faultyPairsOf_[o.second]);
        };
        // stable_sort keeps the order of discovery among offences with equal scores.
        std::stable_sort(offences_.begin(), offences_.end(),
                         [&](const auto& a, const auto& b) { return score(a) > score(b); });
        if (offences_.size() > SetCheck::kMostOffences) offences_.resize(SetCheck::kMostOffences);
        result_.offences = std::move(offences_);
    }

private:
    // Counts the faults by rule and keeps every one but direct fifths; true when one was kept.
    bool Note(const std::vector<Fault>& faults, const Measure& first, const Measure* second) {
        bool faulty = false;
        for (const Fault& fault : faults) {
            // Every fault is counted here, direct ones included, indexed by the FaultKind value.
            ++result_.faultsByRule[static_cast<std::size_t>(fault.kind)];
            // Direct faults are judged only by their share of pairs in TooManyDirect, never as
            // offences.
            if (fault.kind == FaultKind::DirectIntoDownbeat) continue;
            offences_.push_back(OffenceOf(fault, first, second));
            faulty = true;
        }
        return faulty;
    }

    SetCheck::Result& result_;
    std::vector<SetCheck::Offence> offences_;
    std::map<std::string, std::int64_t> faultyPairsOf_;
};

}  // namespace

SetCheck::Result SetCheck::Run(const std::filesystem::path& folder, const std::vector<PartKeys>& keys) {
    Result result;
    std::vector<Position> positions = Positions(keys);
    for (Position& position : positions) {
        const auto& section = *position.section;
        // Each dice sum from FirstSum to LastSum names one file for this bar, numbered from the
        // section's firstFileBar.
        for (std::int32_t sum = section.FirstSum(); sum <= section.LastSum(); ++sum) {
            Measure measure{MeasureFileName(section.fileTemplate, sum, section.firstFileBar + position.bar), {}};
            bool missing = false;
            if (Load(folder / measure.name, position, measure, missing)) {
                ++result.files;
                position.measures.push_back(std::move(measure));
            } else {
                (missing ? result.missing : result.unreadable).push_back(measure.name);
            }
        }
    }
    // Checking waits until every position is loaded, because pairs need the measures of the
    // following positions.
    Checker checker(result);
    for (const Position& position : positions) {
        for (const Measure& measure : position.measures) checker.Alone(measure);
        // Each follow link joins every alternative on one side with every alternative on the
        // other, so two bars of 11 files give 121 pairs.
        for (const std::size_t next : position.following) {
            for (const Measure& first : position.measures) {
                for (const Measure& second : positions[next].measures) checker.Pair(first, second);
            }
        }
    }
    // Finish moves the collected offences out, so it belongs after all checks.
    checker.Finish();
    return result;
}

std::string_view SetCheck::RuleName(FaultKind rule) {
    switch (rule) {
        case FaultKind::Consecutive:
            return "consecutive";
        case FaultKind::DirectIntoDownbeat:
            return "directIntoDownbeat";
        case FaultKind::ForbiddenLeap:
            return "forbiddenLeap";
        case FaultKind::SixthNotTurning:
            return "sixthNotTurning";
        case FaultKind::SeventhNotFalling:
            return "seventhNotFalling";
        case FaultKind::LeadingToneNotRising:
            return "leadingToneNotRising";
        case FaultKind::AugmentedSecond:
            return "augmentedSecond";
    }
    // Reached only for a value that matches none of the cases.
    return "unknown";
}

std::vector<std::int32_t> SetCheck::MinorTonicsOf(std::string_view key) {
    const std::vector<std::int32_t> tonics = TonicsOf(key);
    // A minor name counts only if TonicsOf accepts it; "A minor" gives {9}.
    if (tonics.empty() || !key.ends_with("minor")) return {};
    return {tonics.front()};
}

std::vector<std::int32_t> SetCheck::TonicsOf(std::string_view key) {
    static const std::pair<char, std::int32_t> kLetters[] = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                             {'G', 7}, {'A', 9}, {'B', 11}};
    // An empty name, or one whose first character is not a capital C to B, is no key.
    if (key.empty()) return {};
    const auto letter = std::find_if(std::begin(kLetters), std::end(kLetters),
                                     [&](const auto& entry) { return entry.first == key.front(); });
    if (letter == std::end(kLetters)) return {};
    std::int32_t tonic = letter->second;
    std::string_view rest = key.substr(1);
    // Only the first accidental after the letter is read. For example, "Bb major" gives 11 - 1 =
    // 10, and "Cb" gives -1, which PitchClass brings back into range.
    if (rest.starts_with("#") || rest.starts_with(" sharp")) ++tonic;
    if (rest.starts_with("b") || rest.starts_with(" flat")) --tonic;
    tonic = PitchClass(tonic);
    // A minor key closes in its tonic and its relative major three semitones up: "A minor" gives
    // {9, 0}. A name ending in neither "minor" nor "major", such as "C", gives nothing.
    if (rest.ends_with("minor")) return {tonic, PitchClass(tonic + 3)};
    if (rest.ends_with("major")) return {tonic, PitchClass(tonic + 7)};
    return {};
}

}  // namespace zamrit
