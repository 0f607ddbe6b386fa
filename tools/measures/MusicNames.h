#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zamrit::measures {

// A key's mode: major, or minor with the leading tone raised where the harmony holds it.
enum class Mode { Major, Minor };

// A chord: its root in semitones above the part's tonic and its quality. `bassTone` is the
// chord tone in the bass, in semitones above the root (0 root position, 3 or 4 first
// inversion, 7 a six-four chord).
struct Chord {
    enum class Quality { Major, Minor, DominantSeventh, Diminished, DiminishedSeventh };
    std::int32_t root;
    Quality quality;
    std::int32_t bassTone = 0;

    // Pitch classes above the root.
    std::vector<std::int32_t> Tones() const;
    // The third above the root: 3 or 4 semitones.
    std::int32_t Third() const {
        return quality == Quality::Minor || quality == Quality::Diminished || quality == Quality::DiminishedSeventh ? 3
                                                                                                                    : 4;
    }
    // The seventh above the root that has to fall by step: 10 in a dominant seventh chord, 9 in
    // a diminished one; -1 in a triad.
    std::int32_t Seventh() const {
        return quality == Quality::DominantSeventh ? 10 : quality == Quality::DiminishedSeventh ? 9 : -1;
    }
};

// What a bar does in its phrase: it moves on, or it arrives (on the dominant, or on a tonic).
enum class BarRole {
    Moving,
    HalfClose,  // a half (or deceptive) cadence: the phrase rests on another chord than a tonic
    Close,      // an authentic cadence: the phrase rests on a tonic
};

// Chords by degree, the root counted from the part's tonic (upper case major, lower case minor).
namespace degree {
using Q = Chord::Quality;
inline constexpr Chord I{0, Q::Major};
inline constexpr Chord I6{0, Q::Major, 4};
inline constexpr Chord i{0, Q::Minor};
inline constexpr Chord ii{2, Q::Minor};
inline constexpr Chord ii6{2, Q::Minor, 3};
inline constexpr Chord iio6{2, Q::Diminished, 3};  // the diminished supertonic of a minor key
inline constexpr Chord III{3, Q::Major};
inline constexpr Chord IV{5, Q::Major};
inline constexpr Chord IV6{5, Q::Major, 4};
inline constexpr Chord iv{5, Q::Minor};
inline constexpr Chord iv6{5, Q::Minor, 3};
inline constexpr Chord V{7, Q::Major};
inline constexpr Chord V7{7, Q::DominantSeventh};
inline constexpr Chord vi{9, Q::Minor};
inline constexpr Chord VI{8, Q::Major};
inline constexpr Chord VII{10, Q::Major};
// The dominant seventh of the dominant and the dominant itself as a new tonic.
inline constexpr Chord V7ofV{2, Q::DominantSeventh};
inline constexpr Chord IinV{7, Q::Major};
// In a minor key: the dominant seventh of the relative major and that major as a new tonic.
inline constexpr Chord V7ofIII{10, Q::DominantSeventh};
inline constexpr Chord IinIII{3, Q::Major};
// Secondary dominants: the dominant sevenths of the supertonic, the submediant and the
// subdominant of a major key, each played in the key it leads into.
inline constexpr Chord V7ofii{9, Q::DominantSeventh};
inline constexpr Chord V7ofvi{4, Q::DominantSeventh};
inline constexpr Chord V7ofIV{0, Q::DominantSeventh};
// Diminished sevenths on the leading tone of the key and of its dominant, from the minor keys'
// harmony: each resolves to the chord a semitone above its root.
inline constexpr Chord viio7{11, Q::DiminishedSeventh};
inline constexpr Chord viio7ofV{6, Q::DiminishedSeventh};
// The tonic over its fifth: the six-four that delays the dominant of a cadence.
inline constexpr Chord I64{0, Q::Major, 7};
}  // namespace degree

// General MIDI instruments (programs counted from 0) with their names.
struct Instrument {
    std::uint8_t program;
    std::string_view name;
};
namespace gm {
inline constexpr Instrument kPiano{0, "Acoustic Grand Piano"};
inline constexpr Instrument kHarpsichord{6, "Harpsichord"};
inline constexpr Instrument kViolin{40, "Violin"};
inline constexpr Instrument kViola{41, "Viola"};
inline constexpr Instrument kCello{42, "Cello"};
inline constexpr Instrument kPizzicato{45, "Pizzicato Strings"};
inline constexpr Instrument kStrings{48, "String Ensemble"};
inline constexpr Instrument kOboe{68, "Oboe"};
inline constexpr Instrument kClarinet{71, "Clarinet"};
inline constexpr Instrument kFlute{73, "Flute"};
inline constexpr std::array kAll{kPiano,     kHarpsichord, kViolin, kViola,    kCello,
                                 kPizzicato, kStrings,     kOboe,   kClarinet, kFlute};
// The name of a program, or an empty view for one not listed.
constexpr std::string_view NameOf(std::uint8_t program) {
    for (const Instrument& instrument : kAll) {
        if (instrument.program == program) return instrument.name;
    }
    return {};
}
}  // namespace gm

// MIDI keys of melody tones, C4 = 60.
namespace key {
inline constexpr std::int32_t Eb4 = 63, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, Gs4 = 68, A4 = 69, Bb4 = 70, B4 = 71,
                              C5 = 72, Cs5 = 73, D5 = 74, Ds5 = 75, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79, Gs5 = 80,
                              A5 = 81, Bb5 = 82, B5 = 83;
// The same keys by their flat names, for the flat keys.
inline constexpr std::int32_t Gb4 = Fs4, Ab4 = Gs4, Db5 = Cs5, Eb5 = Ds5, Gb5 = Fs5, Ab5 = Gs5;
}  // namespace key

// Phrase arches: the level of each bar in dB.
namespace arch {
// The phrase arch, in dB per bar: each four-bar phrase starts low, rises to its third bar and
// falls away onto its arrival; the second phrase of a period rises higher, into its cadence.
// Over the period's two halves the second again peaks higher (bar 15 against bar 7 of 16).
inline const std::vector<double> kPeriodArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0,
                                             -2.0, -0.5, 1.0, -1.5, -1.0, 1.0, 2.5, 0.5};
// The same for the period that ends the piece: its last bar dies away with the ritardando.
inline const std::vector<double> kClosingPeriodArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0,
                                                    -2.0, -0.5, 1.0, -1.5, -1.0, 1.0, 2.5, -0.5};
// The dance's eight-bar strains: two phrases, the second rising into the cadence.
inline const std::vector<double> kStrainArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0};
inline const std::vector<double> kClosingStrainArch{-2.0, -0.5, 1.0, -1.0, -1.0, 1.0, 2.5, -0.5};
}  // namespace arch

}  // namespace zamrit::measures
