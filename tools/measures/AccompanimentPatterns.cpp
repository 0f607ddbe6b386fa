/*
 * Builds the bass and inner-voice patterns that can accompany one bar, starting from the bass and
 * inner tones of the bar's skeleton. For works out the bass's answering tones and the inner
 * voice's chord-tone neighbours. It then passes them, with a grid of tick lengths, to the builder
 * for the style's accompaniment. An arriving bar (a half close or close) gets only held or
 * shortened chords on the skeleton tones. A moving bar gets a few plain patterns plus variants for
 * each neighbour and each answer. Every pattern carries a number, and the composer cycles its
 * rounds through these numbers, so patterns that share a number are alternatives for the same
 * round.
 */
#include "tools/measures/AccompanimentPatterns.h"

#include <algorithm>
#include <cstdlib>

#include "tools/counterpoint/Counterpoint.h"

namespace zamrit::measures {
namespace {

// A note that lasts `length` ticks and sounds `gatePercent` of it; `length` may run past the
// sound when a rest follows.
NoteSpan Note(std::int32_t start, std::int32_t length, std::int32_t key, std::int32_t gatePercent,
              std::int32_t sounding = -1) {
    // Without `sounding`, the gate is a share of the whole length; with it, a share of the
    // sounding part only. For example, a 144-tick bar sounding 96 ticks at 85% gets a gate of 81,
    // and the rest is silent until the bar line. Integer division truncates, and the floor of 1
    // keeps the note audible.
    const std::int32_t written = sounding < 0 ? length : sounding;
    return {start, length, std::max(1, written * gatePercent / 100), key, 0};
}

// Other chord tones within a fourth of `key`, inside `range`, nearest first.
std::vector<std::int32_t> Neighbours(const MeasureStyle& style, const BarPlan& bar, std::int32_t key,
                                     const Range& range) {
    // `root` is an absolute key, so comparing PitchClass(candidate - root) with the chord's tones
    // matches a chord tone in any octave.
    const std::int32_t root = style.tonic + bar.chord.root;
    std::vector<std::int32_t> found;
    // Five semitones either way is a perfect fourth. Because the key itself and keys outside the
    // range are skipped, an inner tone at the edge of its range finds neighbours on one side only.
    for (std::int32_t candidate = key - 5; candidate <= key + 5; ++candidate) {
        if (candidate == key || !range.Holds(candidate)) continue;
        for (const std::int32_t tone : bar.chord.Tones()) {
            if (PitchClass(candidate - root) == tone) found.push_back(candidate);
        }
    }
    // Ties keep ascending key order, so a neighbour below comes before one equally far above. For
    // keeps only the first two.
    std::stable_sort(found.begin(), found.end(),
                     [key](std::int32_t a, std::int32_t b) { return std::abs(a - key) < std::abs(b - key); });
    return found;
}

// The bass's answers: the chord's root or fifth within a sixth of the bass tone, nearest first,
// reached by no tritone or seventh. A six-four chord keeps its fifth in the bass.
std::vector<std::int32_t> BassAnswers(const MeasureStyle& style, const BarPlan& bar, std::int32_t bass) {
    const std::int32_t root = style.tonic + bar.chord.root;
    // A bass tone 7 semitones above the root is the chord's fifth, which makes a six-four chord;
    // in that case the root is never offered.
    const bool sixFour = bar.chord.bassTone == 7;
    std::vector<std::int32_t> answers;
    for (std::int32_t candidate = bass - 9; candidate <= bass + 12; ++candidate) {
        const std::int32_t leap = std::abs(candidate - bass);
        // The window runs from a major sixth below to an octave above. Leaps of 6 (a tritone) and
        // 10 or 11 (sevenths) are skipped, and above 9 only the octave remains. Example: for a
        // chord rooted on C with the bass on 48, the candidates are 43 (down a fourth), 55 (up a
        // fifth) and 60 (up an octave), if the bass range holds them; the octave below is never
        // tried.
        if (candidate == bass || !style.bass.Holds(candidate) || leap == 6 || (leap > 9 && leap != 12)) continue;
        const std::int32_t tone = PitchClass(candidate - root);
        if (tone == 7 || (tone == 0 && !sixFour)) answers.push_back(candidate);
    }
    // Answers are sorted nearest first, lower first on ties, and at most two are kept. In the
    // example, 43 and 55 stay and 60 is dropped.
    std::stable_sort(answers.begin(), answers.end(),
                     [bass](std::int32_t a, std::int32_t b) { return std::abs(a - bass) < std::abs(b - bass); });
    if (answers.size() > 2) answers.resize(2);
    return answers;
}

// The bar's beat, length and eighth in ticks, and the bass's and inner voice's articulation.
struct Grid {
    std::int32_t beat;
    std::int32_t bar;
    std::int32_t eighth;
    std::int32_t bassGate;
    std::int32_t innerGate;
};

std::vector<AccompanimentVoices> Waltz(const Grid& grid, const Skeleton& s, bool arrives,
                                       const std::vector<std::int32_t>& answers,
                                       const std::vector<std::int32_t>& others) {
    // The structured binding takes Grid's fields in declaration order, so reordering the struct
    // would swap these names without any error.
    const auto [beat, bar, eighth, bg, ig] = grid;
    std::vector<AccompanimentVoices> patterns;
    // An arriving bar keeps its harmony still. Pattern 0 holds both voices, 1 sounds them for two
    // beats, and 2 sounds the bass for one beat with the inner tone on beat 2.
    if (arrives) {
        patterns.push_back({0, {Note(0, bar, s.bass, bg)}, {Note(0, bar, s.inner, ig)}});
        patterns.push_back({1, {Note(0, bar, s.bass, bg, 2 * beat)}, {Note(0, bar, s.inner, ig, 2 * beat)}});
        patterns.push_back({2, {Note(0, bar, s.bass, bg, beat)}, {Note(beat, bar - beat, s.inner, ig, beat)}});
        return patterns;
    }
    patterns.push_back(
        {0, {Note(0, bar, s.bass, bg)}, {Note(beat, beat, s.inner, ig), Note(2 * beat, beat, s.inner, ig)}});
    // Each neighbour adds one pattern numbered 1 and one numbered 2, so up to two alternatives
    // share each number.
    for (const std::int32_t other : others) {
        patterns.push_back(
            {1, {Note(0, bar, s.bass, bg)}, {Note(beat, beat, s.inner, ig), Note(2 * beat, beat, other, ig)}});
        std::vector<NoteSpan> broken;
        // Six eighths alternating the inner tone and the neighbour fill three beats.
        for (std::int32_t i = 0; i < 6; ++i)
            broken.push_back(Note(i * eighth, eighth, i % 2 == 0 ? s.inner : other, ig));
        patterns.push_back({2, {Note(0, bar, s.bass, bg)}, broken});
    }
    for (const std::int32_t answer : answers) {
        patterns.push_back(
            {3, {Note(0, 2 * beat, s.bass, bg), Note(2 * beat, beat, answer, bg)}, {Note(0, bar, s.inner, ig)}});
        patterns.push_back({4,
                            {Note(0, beat, s.bass, bg), Note(beat, beat, answer, bg), Note(2 * beat, beat, s.bass, bg)},
                            {Note(beat, beat, s.inner, ig), Note(2 * beat, beat, s.inner, ig)}});
    }
    return patterns;
}

std::vector<AccompanimentVoices> Sustained(const Grid& grid, const Skeleton& s, bool arrives,
                                           const std::vector<std::int32_t>& answers,
                                           const std::vector<std::int32_t>& others) {
    const auto [beat, bar, eighth, bg, ig] = grid;
    std::vector<AccompanimentVoices> patterns;
    if (arrives) {
        patterns.push_back({0, {Note(0, bar, s.bass, bg)}, {Note(0, bar, s.inner, ig)}});
        patterns.push_back({1, {Note(0, bar, s.bass, bg, 2 * beat)}, {Note(0, bar, s.inner, ig, 2 * beat)}});
        patterns.push_back({2, {Note(0, bar, s.bass, bg, beat)}, {Note(0, bar, s.inner, ig, 2 * beat)}});
        return patterns;
    }
    patterns.push_back({0, {Note(0, bar, s.bass, bg)}, {Note(0, bar, s.inner, ig)}});
    // Pattern 5 delays the inner tone to beat 2. It lifts the highest number to 5, so a moving
    // Sustained bar spreads the composer's rounds over six numbers.
    patterns.push_back({5, {Note(0, bar, s.bass, bg)}, {Note(beat, 2 * beat, s.inner, ig)}});
    for (const std::int32_t other : others) {
        patterns.push_back(
            {1, {Note(0, bar, s.bass, bg)}, {Note(0, 2 * beat, s.inner, ig), Note(2 * beat, beat, other, ig)}});
        patterns.push_back(
            {2, {Note(0, bar, s.bass, bg)}, {Note(0, beat, s.inner, ig), Note(beat, 2 * beat, other, ig)}});
    }
    for (const std::int32_t answer : answers) {
        patterns.push_back(
            {3, {Note(0, 2 * beat, s.bass, bg), Note(2 * beat, beat, answer, bg)}, {Note(0, bar, s.inner, ig)}});
        patterns.push_back({4,
                            {Note(0, beat, s.bass, bg), Note(beat, beat, answer, bg), Note(2 * beat, beat, s.bass, bg)},
                            {Note(0, bar, s.inner, ig)}});
    }
    return patterns;
}

std::vector<AccompanimentVoices> March(const Grid& grid, const Skeleton& s, bool arrives,
                                       const std::vector<std::int32_t>& answers,
                                       const std::vector<std::int32_t>& others) {
    const auto [beat, bar, eighth, bg, ig] = grid;
    std::vector<AccompanimentVoices> patterns;
    if (arrives) {
        patterns.push_back({0, {Note(0, bar, s.bass, bg, beat)}, {Note(0, bar, s.inner, ig, beat)}});
        patterns.push_back({1, {Note(0, bar, s.bass, bg, eighth)}, {Note(0, bar, s.inner, ig, eighth)}});
        patterns.push_back({2, {Note(0, bar, s.bass, bg)}, {Note(0, bar, s.inner, ig)}});
        return patterns;
    }
    // The inner tone sits on the off-beat eighths of both beats, under a bass on the beats.
    const NoteLine offBeats{Note(eighth, eighth, s.inner, ig), Note(beat + eighth, eighth, s.inner, ig)};
    patterns.push_back({0, {Note(0, beat, s.bass, bg), Note(beat, beat, s.bass, bg)}, offBeats});
    patterns.push_back({1, {Note(0, bar, s.bass, bg, beat)}, {Note(beat, beat, s.inner, ig)}});
    for (const std::int32_t other : others) {
        patterns.push_back({2,
                            {Note(0, beat, s.bass, bg), Note(beat, beat, s.bass, bg)},
                            {Note(eighth, eighth, s.inner, ig), Note(beat, eighth, other, ig),
                             Note(beat + eighth, eighth, s.inner, ig)}});
        patterns.push_back({4,
                            {Note(0, bar, s.bass, bg, beat)},
                            {Note(0, eighth, s.inner, ig), Note(eighth, eighth, other, ig),
                             Note(beat, eighth, s.inner, ig), Note(beat + eighth, eighth, other, ig)}});
    }
    // Each answer adds a second pattern 0, in which the bass moves on beat 2, and a pattern 3.
    // Pattern 3 is a dotted bass, a beat and an eighth long but sounding one beat, with the answer
    // on the last eighth. Pattern 3 therefore exists only when there is an answer.
    for (const std::int32_t answer : answers) {
        patterns.push_back({0, {Note(0, beat, s.bass, bg), Note(beat, beat, answer, bg)}, offBeats});
        patterns.push_back({3,
                            {Note(0, beat + eighth, s.bass, bg, beat), Note(beat + eighth, eighth, answer, bg)},
                            {Note(eighth, eighth, s.inner, ig), Note(beat, eighth, s.inner, ig)}});
    }
    return patterns;
}

// A continuo: the bass walks in quarter notes between the chord's root and fifth under the
// keyboard's held chord tone; in a bar of two beats it may run in eighths.
std::vector<AccompanimentVoices> Continuo(const Grid& grid, std::int32_t beats, const Skeleton& s, bool arrives,
                                          const std::vector<std::int32_t>& answers,
                                          const std::vector<std::int32_t>& others) {
    const auto [beat, bar, eighth, bg, ig] = grid;
    // An arriving bar borrows held chords from Sustained in three beats and short ones from March
    // otherwise, so its patterns are numbered 0-2.
    if (arrives) {
        return beats == 3 ? Sustained(grid, s, arrives, answers, others) : March(grid, s, arrives, answers, others);
    }
    const NoteLine held{Note(0, bar, s.inner, ig)};
    std::vector<AccompanimentVoices> patterns;
    patterns.push_back({0, {Note(0, bar, s.bass, bg)}, {Note(beat, bar - beat, s.inner, ig)}});
    for (const std::int32_t answer : answers) {
        // Using `bar - beat` puts the bass's move on the last beat whatever the bar length: with a
        // 144-tick bar and a 48-tick beat, the answer starts at 96.
        patterns.push_back({1, {Note(0, bar - beat, s.bass, bg), Note(bar - beat, beat, answer, bg)}, held});
        patterns.push_back({2, {Note(0, beat, s.bass, bg), Note(beat, bar - beat, answer, bg)}, held});
        // In three beats the bass goes bass-answer-bass. Otherwise it plays four eighths, two on
        // the bass and two on the answer, filling two beats.
        if (beats == 3) {
            patterns.push_back(
                {3, {Note(0, beat, s.bass, bg), Note(beat, beat, answer, bg), Note(2 * beat, beat, s.bass, bg)}, held});
        } else {
            patterns.push_back({3,
                                {Note(0, eighth, s.bass, bg), Note(eighth, eighth, s.bass, bg),
                                 Note(beat, eighth, answer, bg), Note(beat + eighth, eighth, answer, bg)},
                                held});
        }
        for (const std::int32_t other : others) {
            patterns.push_back({4,
                                {Note(0, bar - beat, s.bass, bg), Note(bar - beat, beat, answer, bg)},
                                {Note(0, bar - beat, s.inner, ig), Note(bar - beat, beat, other, ig)}});
        }
    }
    // And the keyboard's own figures over a held or answering bass.
    for (AccompanimentVoices& voices :
         beats == 3 ? Waltz(grid, s, arrives, answers, others) : March(grid, s, arrives, answers, others)) {
        // Adding 5 moves the keyboard figures' numbers from 0-4 to 5-9, so they follow the
        // continuo's own patterns instead of sharing their rounds.
        voices.pattern += 5;
        patterns.push_back(std::move(voices));
    }
    return patterns;
}

}  // namespace

std::vector<AccompanimentVoices> AccompanimentPatterns::For(const MeasureStyle& style, const BarPlan& bar,
                                                            const Skeleton& skeleton) {
    const bool arrives = bar.role != BarRole::Moving;
    const std::vector<std::int32_t> answers = BassAnswers(style, bar, skeleton.bass);
    // Neighbours are sought around the skeleton's inner tone within the inner voice's range. Only
    // the nearest two are kept, which bounds each builder's variants per neighbour.
    std::vector<std::int32_t> others = Neighbours(style, bar, skeleton.inner, style.inner);
    if (others.size() > 2) others.resize(2);
    const Grid grid{style.ticksPerQuarter, style.TicksPerBar(), style.ticksPerQuarter / 2,
                    style.gatePercent[Measure::kBass], style.gatePercent[Measure::kInner]};
    switch (style.accompaniment) {
        case Accompaniment::Waltz:
            return Waltz(grid, skeleton, arrives, answers, others);
        case Accompaniment::Sustained:
            return Sustained(grid, skeleton, arrives, answers, others);
        case Accompaniment::March:
            return March(grid, skeleton, arrives, answers, others);
        case Accompaniment::Continuo:
            return Continuo(grid, style.beatsPerBar, skeleton, arrives, answers, others);
    }
    // This is reached only for an accompaniment value outside the four cases; the empty list gives
    // the composer no pattern to place.
    return {};
}

}  // namespace zamrit::measures
