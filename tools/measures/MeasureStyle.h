#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/dice/PieceForm.h"
#include "tools/measures/MusicNames.h"

namespace zamrit::measures {

// One bar of a part as every one of its alternatives shares it: the harmony, the melody's
// downbeat tones and the key the bar's scale is taken from. Each of the downbeat tones starts
// some of the bar's measures, and every figure of the bar before leads into each of them: by
// step, or where the style allows it by a leap from a chord tone. The more tones, the less two
// throws share, and the fewer accompaniment patterns join all of them.
struct BarPlan {
    Chord chord;
    std::vector<std::int32_t> melodyKeys;  // MIDI keys of the melody's downbeat tones
    BarRole role;
    std::int32_t localTonic = 0;  // semitones above the part's tonic: 0, or where the bar visits
    Mode localMode = Mode::Major;
};

struct Range {
    std::int32_t low;
    std::int32_t high;
    bool Holds(std::int32_t key) const { return key >= low && key <= high; }
};

// How the bass and the inner voice move under the melody.
enum class Accompaniment {
    Waltz,      // bass on the downbeat, the inner voice on beats 2 and 3
    Sustained,  // held and walking lines
    March,      // bass on the beats, the inner voice on the off-beats
    Continuo,   // a bass walking between root and fifth under a held chord tone
};

// How a part is played, as every measure of a bar shares it. Levels are in dB of the
// synthesizer's concave curves, on which a channel volume or a velocity v sounds
// 40·log10(v / 127) dB against the full value.
struct Performance {
    double sectionDb;                 // the part's dynamic against the other parts
    double accentDb;                  // the downbeat's note over the other notes of its bar
    bool endsPiece;                   // its last bar ends the piece: a final ritardando
    std::vector<double> barLevelsDb;  // one per bar: the phrase arch, added to sectionDb
    // Rubato: a bar's tempo rises by this fraction per dB of its phrase arch (pressing on
    // towards a phrase's height, holding back as it falls away) ...
    double tempoPerDb = 0.0;
    // ... and the last eighth of a phrase that does not end the piece slows by this fraction.
    double broadening = 0.12;
};

// What every measure of one part shares: key, metre, tempo, instruments and the bar plans.
// The part's files, metre, tempo, key and measures per bar are the game's, from its table of
// forms (FormFacts); the rest is how the generator writes and plays the part.
struct MeasureStyle {
    std::string_view prefix{};       // "MN", "TR", "DA", "DB"
    std::string_view description{};  // one line on the part for the set's manifest
    Mode mode = Mode::Major;
    std::int32_t keyFifths = 0;  // the form's key signature, or the part's own; a minor part is its relative minor
    bool heldEnding = false;     // the part's closing bar holds its tonic (to the bar line, or a breath before it)
    // The measures of a bar differ as much as they can: each next one takes the figure that
    // shares the fewest melody notes with those kept, and no two sound the same notes.
    bool spreadFigures = false;
    // The melody may leap a third or fourth from a chord tone into the next bar's downbeat, so
    // that a bar's downbeat tones may lie further apart than one step either side of a figure's end.
    bool leapsIntoDownbeat = false;
    bool dottedRhythms = false;  // the melody's moving bars also take dotted rhythms
    // The melody may pass or turn by semitone through one note outside the bar's scale.
    bool chromaticNotes = false;
    // A key signature of the set's own for the part, in place of the form's; its tonic is the
    // major key's, or the relative minor's in a minor part.
    std::optional<std::int32_t> ownKeyFifths{};
    std::uint8_t voiceType;  // 4 for minuet and trio, 5 for the dance
    std::uint8_t tempoCode;  // 0xC3: 48 ticks per quarter, 0xC4: 96
    std::int32_t ticksPerQuarter;
    std::uint8_t beatsPerMinute = 0;
    std::int32_t beatsPerBar = 0;   // quarter notes per bar
    std::int32_t tonic = 0;         // MIDI key of the tonic in the middle octave
    std::int32_t dice = 0;          // thrown per bar: two or one
    std::int32_t alternatives = 0;  // measures per bar: 11 (sums 2-12) or 6 (sums 1-6)
    Range melody;
    Range bass;
    Range inner;
    Accompaniment accompaniment;
    std::array<std::uint8_t, 3> programs;        // General MIDI programs, 0-127
    std::array<std::uint8_t, 3> velocities;      // 0-63; the downbeat adds performance.accentDb
    std::array<std::uint8_t, 3> channelVolumes;  // 0-63, doubled on reading; at a level of 0 dB
    std::array<std::int32_t, 3> gatePercent;     // articulation of each voice
    std::vector<BarPlan> bars;
    Performance performance;

    std::int32_t TicksPerBar() const { return ticksPerQuarter * beatsPerBar; }
    std::int32_t TicksPerSixteenth() const { return ticksPerQuarter / 4; }
    // Pitch classes of the keys the part cadences in: its own and those its bars visit.
    std::vector<std::int32_t> Tonics() const;
    // Pitch classes of those keys that are minor.
    std::vector<std::int32_t> MinorTonics() const;
    // Whether bar `bar` (from 0) ends a phrase, and whether it ends the piece.
    bool EndsPhrase(std::size_t bar) const { return bars[bar].role != BarRole::Moving; }
    bool EndsPiece(std::size_t bar) const { return performance.endsPiece && bar + 1 == bars.size(); }

    // The game's facts of section `section` of `form` (prefix, tempo, metre, key, measures
    // per bar) joined to `style`, how the generator writes and plays it in `style.mode`.
    static MeasureStyle OfSection(PieceForm form, std::size_t section, MeasureStyle style);
};

}  // namespace zamrit::measures
