#include "tools/measures/MelodyFigures.h"

#include <algorithm>
#include <cstdlib>

#include "tools/counterpoint/Counterpoint.h"

namespace zamrit::measures {
namespace {

constexpr std::int32_t kSixteenthsPerBeat = 4;
constexpr std::size_t kFiguresPerRhythm = 60;
constexpr std::size_t kSearchLimit = 4000;

bool IsStep(std::int32_t interval) { return std::abs(interval) == 1 || std::abs(interval) == 2; }
bool IsSixth(std::int32_t interval) { return std::abs(interval) == 8 || std::abs(interval) == 9; }

// What one bar allows: its scale, its chord, and where its melody must go next.
struct BarTones {
    std::vector<std::int32_t> scale;  // pitch classes
    std::vector<std::int32_t> chord;  // pitch classes
    std::int32_t seventh = -1;        // pitch class of a dominant or diminished seventh, or -1
    Range range;
    std::vector<std::int32_t> nextKeys;
    std::int32_t endClass = -1;    // a closing bar's last note: the tonic
    std::int32_t minorSixth = -1;  // in a minor key: the pitch class a minor third under its leading tone
    bool leapsIntoDownbeat = false;
    bool chromatic = false;  // one note a figure may lie outside the scale (ChromaticMayFollow)

    bool InScale(std::int32_t key) const {
        return std::find(scale.begin(), scale.end(), PitchClass(key)) != scale.end();
    }
    bool InChord(std::int32_t key) const {
        return std::find(chord.begin(), chord.end(), PitchClass(key)) != chord.end();
    }
    bool IsSeventh(std::int32_t key) const { return PitchClass(key) == seventh; }
    // A minor key's sixth degree and its raised seventh, next to each other: no step of a line.
    bool AugmentedSecond(std::int32_t from, std::int32_t to) const {
        return minorSixth >= 0 && std::abs(to - from) == 3 && PitchClass(std::min(from, to)) == minorSixth;
    }
};

BarTones TonesOf(const MeasureStyle& style, const BarPlan& bar, const std::vector<std::int32_t>& nextKeys) {
    BarTones tones;
    const std::int32_t tonic = style.tonic + bar.localTonic;
    const std::int32_t root = style.tonic + bar.chord.root;
    for (const std::int32_t tone : bar.chord.Tones()) tones.chord.push_back(PitchClass(root + tone));
    if (bar.localMode == Mode::Major) {
        for (const std::int32_t step : {0, 2, 4, 5, 7, 9, 11}) tones.scale.push_back(PitchClass(tonic + step));
    } else {
        // Natural minor, with the leading tone in place of the seventh degree where the chord
        // holds it (the dominant).
        const bool leadingTone = tones.InChord(tonic + 11);
        for (const std::int32_t step : {0, 2, 3, 5, 7, 8, leadingTone ? 11 : 10}) {
            tones.scale.push_back(PitchClass(tonic + step));
        }
        tones.minorSixth = PitchClass(tonic + 8);
    }
    if (bar.chord.Seventh() >= 0) tones.seventh = PitchClass(root + bar.chord.Seventh());
    tones.range = style.melody;
    tones.chromatic = style.chromaticNotes;
    tones.nextKeys = nextKeys;
    if (bar.role == BarRole::Close && bar.localTonic == 0) tones.endClass = PitchClass(style.tonic);
    return tones;
}

// A chromatic note: a semitone off a chord tone, off the beat, and left by a semitone on in
// the same direction (a passing note, between two scale tones a whole step apart) or back up
// (a lower neighbour note). It rubs against no chord tone a semitone away but those it comes
// from and goes to, and a figure has one at most.
bool ChromaticMayFollow(const BarTones& tones, const std::vector<std::int32_t>& keys, std::int32_t key) {
    const std::int32_t previous = keys.back();
    if (!tones.chromatic || std::abs(key - previous) != 1 || !tones.InChord(previous)) return false;
    return std::none_of(keys.begin(), keys.end(), [&](std::int32_t k) { return !tones.InScale(k); });
}

// Whether `key` may follow a chromatic note `previous`, reached from `before`. A neighbour
// note lies below its tone, leading into it as a leading tone does.
bool LeavesChromatic(const BarTones& tones, std::int32_t before, std::int32_t previous, std::int32_t key) {
    const bool passing = key - previous == previous - before;
    const bool lowerNeighbour = key == before && key > previous;
    if (!tones.InScale(key) || (!passing && !lowerNeighbour)) return false;
    return std::none_of(tones.chord.begin(), tones.chord.end(), [&](std::int32_t tone) {
        const bool rubs = PitchClass(tone - previous) == 1 || PitchClass(previous - tone) == 1;
        return rubs && tone != PitchClass(before) && tone != PitchClass(key);
    });
}

// Whether `key` may follow the notes so far at sixteenth `onset`.
bool MayFollow(const BarTones& tones, const std::vector<std::int32_t>& keys, std::int32_t onset, std::int32_t key) {
    const std::int32_t previous = keys.back();
    const std::int32_t interval = key - previous;
    const std::int32_t leap = std::abs(interval);
    if (!tones.range.Holds(key)) return false;
    if (!tones.InScale(key) && (onset % kSixteenthsPerBeat == 0 || !ChromaticMayFollow(tones, keys, key))) {
        return false;
    }
    // A figure's first note is its downbeat, a chord tone; a note out of the scale after it is chromatic.
    if (keys.size() >= 2 && !tones.InScale(previous) && !LeavesChromatic(tones, keys[keys.size() - 2], previous, key)) {
        return false;
    }
    if (leap == 6 || leap > 9 || tones.AugmentedSecond(previous, key)) return false;
    const bool chordTone = tones.InChord(key);
    if (onset % kSixteenthsPerBeat == 0 && !chordTone) return false;
    if (!chordTone && !IsStep(interval)) return false;
    if (!tones.InChord(previous) && !IsStep(interval)) return false;
    if (tones.IsSeventh(previous) && interval != -1 && interval != -2) return false;
    if (interval == 0 && (!chordTone || (keys.size() >= 2 && keys[keys.size() - 2] == previous))) return false;
    if (keys.size() >= 2) {
        const std::int32_t before = previous - keys[keys.size() - 2];
        if (IsSixth(before) && (!IsStep(interval) || (before > 0) == (interval > 0))) return false;
    }
    return true;
}

// Whether the melody may leap a third from its last note into a next downbeat: from a chord
// tone that is no seventh, in a bar that does not close the piece, and not after a leap the
// same way.
bool LeapsOnFrom(const BarTones& tones, std::int32_t before, std::int32_t last, std::int32_t interval) {
    const std::int32_t leap = std::abs(interval);
    if (!tones.leapsIntoDownbeat || leap < 3 || leap > 5 || tones.endClass >= 0) return false;
    if (!tones.InChord(last) || tones.IsSeventh(last)) return false;
    return std::abs(before) <= 2 || (before > 0) != (interval > 0);
}

// Whether the figure's last note leads into every tone that can follow.
bool LeadsOn(const BarTones& tones, const std::vector<std::int32_t>& keys) {
    const std::int32_t last = keys.back();
    const std::int32_t before = keys.size() >= 2 ? last - keys[keys.size() - 2] : 0;
    if (tones.endClass >= 0 && PitchClass(last) != tones.endClass) return false;
    if (!tones.InScale(last)) return false;
    for (const std::int32_t next : tones.nextKeys) {
        const std::int32_t interval = next - last;
        if (std::abs(interval) > 2 && !LeapsOnFrom(tones, before, last, interval)) return false;
        // A semitone that only alters the note (C sharp to C) is no step of the melody.
        if (std::abs(interval) == 1 && !tones.InScale(next)) return false;
        if (!tones.InChord(last) && interval == 0) return false;
        if (tones.IsSeventh(last) && interval != -1 && interval != -2) return false;
        if (IsSixth(before) && (!IsStep(interval) || (before > 0) == (interval > 0))) return false;
    }
    return true;
}

void Search(const BarTones& tones, const Rhythm& rhythm, std::vector<std::int32_t>& keys, std::int32_t onset,
            std::vector<Figure>& found) {
    if (found.size() >= kSearchLimit) return;
    if (keys.size() == rhythm.sixteenths.size()) {
        if (LeadsOn(tones, keys)) found.push_back({rhythm, keys});
        return;
    }
    const std::int32_t previous = keys.back();
    for (std::int32_t key = previous - 9; key <= previous + 9; ++key) {
        if (!MayFollow(tones, keys, onset, key)) continue;
        keys.push_back(key);
        Search(tones, rhythm, keys, onset + rhythm.sixteenths[keys.size() - 1], found);
        keys.pop_back();
    }
}

// How much a figure sings: steps cost nothing, repeated notes and wide leaps cost more, and a
// leap that is not balanced by motion the other way costs extra.
std::int32_t Awkwardness(const std::vector<std::int32_t>& keys) {
    std::int32_t cost = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const std::int32_t interval = keys[i] - keys[i - 1];
        const std::int32_t leap = std::abs(interval);
        cost += leap == 0 ? 3 : leap <= 2 ? 0 : leap <= 4 ? 1 : leap <= 7 ? 3 : 5;
        if (i >= 2 && std::abs(keys[i - 1] - keys[i - 2]) > 4 && (interval > 0) == (keys[i - 1] > keys[i - 2])) {
            cost += 3;
        }
    }
    return cost;
}

// The most singing figures of one rhythm, no two with the same contour.
std::vector<Figure> Best(std::vector<Figure> found, std::size_t count) {
    std::stable_sort(found.begin(), found.end(),
                     [](const Figure& a, const Figure& b) { return Awkwardness(a.keys) < Awkwardness(b.keys); });
    std::vector<Figure> best;
    for (Figure& figure : found) {
        if (best.size() == count) break;
        best.push_back(std::move(figure));
    }
    return best;
}

}  // namespace

std::vector<Rhythm> MelodyFigures::Rhythms(std::int32_t beatsPerBar, BarRole role, bool singing) {
    const bool arrives = role != BarRole::Moving;
    if (beatsPerBar == 3 && singing && !arrives) {
        return {{{8, 4}},    {{4, 8}},    {{6, 2, 4}},    {{4, 4, 4}},    {{4, 6, 2}},
                {{2, 2, 8}}, {{8, 2, 2}}, {{4, 2, 2, 4}}, {{6, 2, 2, 2}}, {{12}}};
    }
    if (beatsPerBar == 3) {
        if (arrives) {
            return {{{12}},      {{4, 8}},       {{2, 2, 8}}, {{3, 1, 8}},    {{1, 1, 2, 8}},
                    {{4}, true}, {{2, 2}, true}, {{8}, true}, {{4, 4}, true}, {{2, 2, 4}, true}};
        }
        return {{{4, 4, 4}},    {{2, 2, 4, 4}},    {{4, 2, 2, 4}},       {{4, 4, 2, 2}},    {{2, 2, 2, 2, 4}},
                {{6, 2, 4}},    {{4, 6, 2}},       {{2, 2, 2, 2, 2, 2}}, {{8, 4}},          {{4, 2, 2, 2, 2}},
                {{3, 1, 4, 4}}, {{1, 1, 2, 4, 4}}, {{4, 3, 1, 4}},       {{2, 2, 4, 2, 2}}, {{4, 1, 1, 1, 1, 4}}};
    }
    if (arrives) {
        return {{{8}}, {{4}, true}, {{2, 2}, true}, {{1, 1, 2}, true}, {{3, 1}, true}, {{2}, true}};
    }
    return {{{2, 2, 2, 2}}, {{4, 2, 2}},          {{2, 2, 4}},       {{4, 4}}, {{1, 1, 2, 2, 2}}, {{2, 1, 1, 2, 2}},
            {{3, 1, 2, 2}}, {{1, 1, 1, 1, 2, 2}}, {{2, 2, 1, 1, 2}}, {{6, 2}}, {{2, 2, 2, 1, 1}}, {{3, 1, 4}}};
}

std::vector<Figure> MelodyFigures::For(const MeasureStyle& style, const BarPlan& bar, std::int32_t downbeatKey,
                                       const std::vector<std::int32_t>& nextKeys, bool held, bool intoCadence) {
    BarTones tones = TonesOf(style, bar, nextKeys);
    tones.leapsIntoDownbeat = style.leapsIntoDownbeat && !intoCadence;
    const bool singing = style.accompaniment == Accompaniment::Sustained;
    std::vector<Rhythm> rhythms = Rhythms(style.beatsPerBar, bar.role, singing);
    if (style.dottedRhythms && bar.role == BarRole::Moving) {
        const std::vector<Rhythm> dotted =
            style.beatsPerBar == 2
                ? std::vector<Rhythm>{{{3, 1, 4}}, {{3, 1, 3, 1}}, {{6, 2}}, {{3, 1, 2, 2}}}
                : std::vector<Rhythm>{{{6, 2, 4}}, {{3, 1, 4, 4}}, {{6, 2, 2, 2}}, {{3, 1, 3, 1, 4}}, {{4, 3, 1, 4}}};
        rhythms.insert(rhythms.begin(), dotted.begin(), dotted.end());
    }
    if (style.spreadFigures && bar.role == BarRole::Moving && style.beatsPerBar == 3) {
        // More rhythms to move in, so that a bar's measures can differ in the onsets of their
        // notes as well as in their keys.
        const std::vector<Rhythm> more =
            singing
                ? std::vector<Rhythm>{{{2, 2, 4, 4}}, {{4, 4, 2, 2}}, {{2, 6, 4}}, {{3, 1, 8}}, {{6, 6}}, {{4, 2, 6}}}
                : std::vector<Rhythm>{{{2, 4, 2, 4}}, {{6, 2, 2, 2}}, {{2, 2, 8}}, {{1, 1, 1, 1, 4, 4}}, {{2, 6, 4}}};
        rhythms.insert(rhythms.end(), more.begin(), more.end());
    }
    if (style.spreadFigures && bar.role != BarRole::Moving) {
        // More ways to arrive, so that a bar's arrivals can all differ in their notes.
        const std::vector<Rhythm> more =
            style.beatsPerBar == 2 ? std::vector<Rhythm>{{{1, 1, 1, 1}, true}, {{2, 1, 1}, true}, {{1, 3}, true}}
                                   : std::vector<Rhythm>{{{2, 2, 2, 2}, true}, {{6, 2}, true}, {{2, 10}}};
        rhythms.insert(rhythms.end(), more.begin(), more.end());
    }
    if (held) {
        // The arrivals' and the moving bars' rhythms whose last note lasts two beats, or one
        // in a bar of two, and sounds to the bar line.
        for (Rhythm& rhythm : Rhythms(style.beatsPerBar, BarRole::Moving, singing))
            rhythms.push_back(std::move(rhythm));
        if (style.dottedRhythms && style.beatsPerBar == 2) {
            // A dance's last bar may also run into its tonic in sixteenths.
            for (Rhythm rhythm : {Rhythm{{1, 1, 2, 4}}, Rhythm{{2, 1, 1, 4}}, Rhythm{{1, 1, 1, 1, 4}}}) {
                rhythms.push_back(std::move(rhythm));
            }
        }
        const std::int32_t heldSixteenths = kSixteenthsPerBeat * std::min(2, style.beatsPerBar - 1);
        std::erase_if(rhythms, [&](const Rhythm& r) { return r.restAfter || r.sixteenths.back() < heldSixteenths; });
    }
    std::vector<Figure> figures;
    for (const Rhythm& rhythm : rhythms) {
        std::vector<Figure> found;
        std::vector<std::int32_t> keys{downbeatKey};
        if (rhythm.sixteenths.size() == 1) {
            if (LeadsOn(tones, keys)) found.push_back({rhythm, keys});
        } else {
            Search(tones, rhythm, keys, rhythm.sixteenths[0], found);
        }
        for (Figure& figure : Best(std::move(found), kFiguresPerRhythm)) figures.push_back(std::move(figure));
    }
    return figures;
}

}  // namespace zamrit::measures
