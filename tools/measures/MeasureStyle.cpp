/*
 * Derives the parts of a style that follow from other data: the semitones of a chord, the game's
 * section facts joined onto a generator style, and the pitch classes of the keys a part's bars
 * stand in. Tonics and MinorTonics walk the bars in order and keep each pitch class at its first
 * appearance.
 */
#include "tools/measures/MeasureStyle.h"

#include <algorithm>

#include "app/dice/FormFacts.h"

namespace zamrit::measures {

std::vector<std::int32_t> Chord::Tones() const {
    switch (quality) {
        case Quality::Major:
            return {0, 4, 7};
        case Quality::Minor:
            return {0, 3, 7};
        case Quality::DominantSeventh:
            return {0, 4, 7, 10};
        case Quality::Diminished:
            return {0, 3, 6};
        case Quality::DiminishedSeventh:
            return {0, 3, 6, 9};
    }
    // Reached only for a quality that none of the cases names; it gives just the root.
    return {0};
}

namespace {

// The MIDI key, from 60 up, of the tonic of the major key with `fifths` sharps (flats below 0).
std::int32_t TonicKey(std::int32_t fifths) { return 60 + ((7 * fifths) % 12 + 12) % 12; }

}  // namespace

// The style is taken by value and returned with the section's facts filled in; `section` must
// index facts.sections.
MeasureStyle MeasureStyle::OfSection(PieceForm form, std::size_t section, MeasureStyle style) {
    const FormFacts& facts = FormFacts::Of(form);
    const FormFacts::Section& part = facts.sections[section];
    style.prefix = part.Prefix();
    style.keyFifths = style.ownKeyFifths.value_or(part.keyFifths);
    style.beatsPerMinute = static_cast<std::uint8_t>(facts.beatsPerMinute);
    style.beatsPerBar = facts.beatsPerBar;
    // A minor part is in the relative minor of the form's key signature, a minor third down.
    style.tonic = TonicKey(style.keyFifths) - (style.mode == Mode::Minor ? 3 : 0);
    style.dice = part.dice;
    // Sums 2 to 12 give 11 alternatives; sums 1 to 6 give 6.
    style.alternatives = part.LastSum() - part.FirstSum() + 1;
    return style;
}

std::vector<std::int32_t> MeasureStyle::Tonics() const {
    std::vector<std::int32_t> tonics;
    for (const BarPlan& bar : bars) {
        // For example, a tonic of 62 with localTonic 7 gives 69 % 12 = 9.
        const std::int32_t tonicClass = (tonic + bar.localTonic) % 12;
        if (std::find(tonics.begin(), tonics.end(), tonicClass) == tonics.end()) tonics.push_back(tonicClass);
    }
    return tonics;
}

std::vector<std::int32_t> MeasureStyle::MinorTonics() const {
    std::vector<std::int32_t> tonics;
    for (const BarPlan& bar : bars) {
        const std::int32_t tonicClass = (tonic + bar.localTonic) % 12;
        if (bar.localMode == Mode::Minor && std::find(tonics.begin(), tonics.end(), tonicClass) == tonics.end()) {
            tonics.push_back(tonicClass);
        }
    }
    return tonics;
}

}  // namespace zamrit::measures
