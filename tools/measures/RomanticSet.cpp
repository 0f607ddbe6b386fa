#include <utility>

#include "tools/measures/SetPlan.h"

namespace zamrit::measures {
namespace {

using namespace degree;
using namespace key;
constexpr BarRole Move = BarRole::Moving;
constexpr BarRole Half = BarRole::HalfClose;
constexpr BarRole Close = BarRole::Close;

// A bar in the part's key, or in the key it leads into (`tonic` semitones above the part's),
// major or minor: a secondary dominant takes its scale from the chord it resolves to, a
// diminished seventh and the minor subdominant theirs from a minor key. Every key a bar
// leads into is one the part cadences in, so that the check holds its leading tone.
BarPlan In(Chord chord, std::vector<std::int32_t> keys, BarRole role = Move) {
    return {chord, std::move(keys), role, 0, Mode::Major};
}
BarPlan Toward(std::int32_t tonic, Mode mode, Chord chord, std::vector<std::int32_t> keys, BarRole role = Move) {
    return {chord, std::move(keys), role, tonic, mode};
}
constexpr Mode Major = Mode::Major;
constexpr Mode Minor = Mode::Minor;
// The diminished seventh on the leading tone of the dominant's dominant (E in E flat), on its
// way to that key: the bass rises by semitone from the tonic.
constexpr Chord viio7ofVofV{1, Chord::Quality::DiminishedSeventh};
// The dominant's diminished seventh over its third (G under E G B flat D flat in B flat), so
// that the bass falls by step onto the dominant.
constexpr Chord viio65ofV{6, Chord::Quality::DiminishedSeventh, 3};

// Phrase arches wider than the classical ones, each phrase swelling into its height and
// falling away further; the tempo follows them (Performance::tempoPerDb).
const std::vector<double> kMinuetArch{-3.5, -1.5, 1.0, -2.5, -3.0, 0.0, 3.0, -1.0,
                                      -3.0, -1.0, 1.5, -2.5, -2.0, 1.0, 3.0, -0.5};
const std::vector<double> kTrioArch{-4.0, -2.0, 0.5, -3.0, -3.0, 0.0, 3.0, -1.5,
                                    -3.5, -1.5, 1.5, -2.5, -2.5, 0.5, 3.0, -2.0};
const std::vector<double> kStrainArch{-3.0, -1.0, 1.0, -2.0, -2.0, 0.5, 3.0, -0.5};
const std::vector<double> kClosingStrainArch{-2.5, 0.0, 1.5, -1.5, -1.0, -1.5, 3.0, -1.0};

// Minuet in E flat major, 3/4, a piano waltz: a half cadence through V7/vi and vi; a turn to
// B flat over the bass E flat - E - F, the diminished seventh of F (its D flat falling to C)
// and F7; V7/IV into the subdominant, the dominant's diminished seventh to a half cadence,
// and the close over ii6 V7 I.
const MeasureStyle
    kMinuet =
        MeasureStyle::OfSection(
            PieceForm::MinuetTrio, 0,
            {.description = "E-flat major, a piano waltz; B-flat reached over a rising chromatic bass, V7/IV, vii°7/V",
             .heldEnding = true,
             .spreadFigures = true,
             .leapsIntoDownbeat = true,
             .chromaticNotes = true,
             .ownKeyFifths = -3,
             .voiceType = 4,
             .tempoCode = 0xC3,
             .ticksPerQuarter = 48,
             .melody = {Eb4, Bb5},
             .bass = {36, 55},
             .inner = {51, 68},
             .accompaniment = Accompaniment::Waltz,
             .programs = {gm::kPiano.program, gm::kPiano.program, gm::kPiano.program},
             .velocities = {54, 50, 48},
             .channelVolumes = {60, 50, 46},
             .gatePercent = {90, 96, 70},
             .bars =
                 {
                     In(I, {G5, Eb5, Bb5}),
                     Toward(9, Minor, V7ofvi, {F5, D5, B4}),
                     In(vi, {Eb5, C5}),
                     In(V, {D5, F5}, Half),
                     In(I, {Eb5, G5}),
                     Toward(2, Minor, viio7ofVofV, {Db5, Bb4, G5}),
                     Toward(7, Major, V7ofV, {C5}),
                     Toward(7, Major, IinV, {D5}, Close),
                     Toward(5, Major, V7ofIV, {Eb5, G5, Db5}),
                     In(IV, {C5, Eb5}),
                     Toward(7, Minor, viio7ofV, {Eb5, C5}),
                     In(V, {D5}, Half),
                     In(I, {Eb5, G5}),
                     In(ii6, {F5, Ab5}),
                     In(V7, {F5, D5}),
                     In(I, {Eb5}, Close),
                 },
             .performance = {.sectionDb = 0.0,
                             .accentDb = 1.5,
                             .endsPiece = false,
                             .barLevelsDb = kMinuetArch,
                             .tempoPerDb = 0.02,
                             .broadening = 0.2}});

// Trio in A flat major, 3/4, the waltz softer: V7/ii into ii, a deceptive cadence (V7 vi) at
// bar 8, the leading tone's diminished seventh back to the tonic, V7/V to a half cadence and
// the close through ii6 and a cadential six-four.
const MeasureStyle kTrio = MeasureStyle::OfSection(
    PieceForm::MinuetTrio, 1,
    {.description = "A-flat major, the waltz softer; a deceptive cadence halfway, a cadential six-four",
     .heldEnding = true,
     .spreadFigures = true,
     .leapsIntoDownbeat = true,
     .chromaticNotes = true,
     .ownKeyFifths = -4,
     .voiceType = 4,
     .tempoCode = 0xC3,
     .ticksPerQuarter = 48,
     .melody = {Eb4, Bb5},
     .bass = {36, 55},
     .inner = {51, 72},
     .accompaniment = Accompaniment::Waltz,
     .programs = {gm::kPiano.program, gm::kPiano.program, gm::kPiano.program},
     .velocities = {54, 50, 46},
     .channelVolumes = {60, 50, 46},
     .gatePercent = {95, 98, 75},
     .bars =
         {
             In(I, {Eb5}),
             Toward(2, Minor, V7ofii, {F5, Eb5}),
             In(ii, {Db5, Bb4}),
             In(V, {Bb4, Eb5}, Half),
             In(I, {C5, Ab4, Eb5}),
             In(IV, {F5, Ab5}),
             In(V7, {Eb5, G5}),
             In(vi, {C5}, Half),
             Toward(0, Minor, viio7, {Bb4, Db5}),
             In(I, {C5, Ab4}),
             Toward(7, Major, V7ofV, {Bb4, D5, Ab4}),
             In(V, {Bb4, Eb5}, Half),
             In(ii6, {Bb4, Db5, F5}),
             In(I64, {C5, Ab4}),
             In(V7, {Bb4, Db5, G4}),
             In(I, {Ab4}, Close),
         },
     .performance = {.sectionDb = -0.5,
                     .accentDb = 1.5,
                     .endsPiece = true,
                     .barLevelsDb = kTrioArch,
                     .tempoPerDb = 0.02,
                     .broadening = 0.2}});

// Dance in B flat major, 2/4, the piano over a marching left hand. The first part closes in F
// at bar 8 over the bass E flat - E - F (IV, F's diminished seventh, F); the second part rises
// from I6 over that diminished seventh (G under it) to a half cadence, and returns through
// V7/IV and the minor subdominant over its third (G flat falling to F in the bass) to the
// close.
MeasureStyle DancePart(std::size_t section, std::string_view description, std::vector<BarPlan> bars,
                       Performance performance) {
    return MeasureStyle::OfSection(PieceForm::Dance, section,
                                   {.description = description,
                                    .heldEnding = true,
                                    .spreadFigures = true,
                                    .leapsIntoDownbeat = true,
                                    .chromaticNotes = true,
                                    .ownKeyFifths = -2,
                                    .voiceType = 5,
                                    .tempoCode = 0xC4,
                                    .ticksPerQuarter = 96,
                                    .melody = {F4, Bb5},
                                    .bass = {36, 57},
                                    .inner = {50, 70},
                                    .accompaniment = Accompaniment::March,
                                    .programs = {gm::kPiano.program, gm::kPiano.program, gm::kPiano.program},
                                    .velocities = {54, 50, 46},
                                    .channelVolumes = {58, 48, 44},
                                    .gatePercent = {75, 70, 55},
                                    .bars = std::move(bars),
                                    .performance = std::move(performance)});
}

const MeasureStyle kDanceFirst = DancePart(0, "B-flat major, the piano over a marching left hand, closing in F",
                                           {
                                               In(I, {D5, Bb4, F5}),
                                               Toward(2, Minor, V7ofii, {D5, F5, G5}),
                                               In(ii, {Eb5, G5}),
                                               In(V, {C5, A4}, Half),
                                               In(I, {D5, Bb4, F5}),
                                               In(IV, {Eb5, G5}),
                                               Toward(7, Minor, viio7ofV, {Db5, G4, Bb4}),
                                               Toward(7, Major, IinV, {C5}, Close),
                                           },
                                           {.sectionDb = -0.5,
                                            .accentDb = 1.5,
                                            .endsPiece = false,
                                            .barLevelsDb = kStrainArch,
                                            .tempoPerDb = 0.015,
                                            .broadening = 0.15});

const MeasureStyle kDanceSecond = DancePart(1, "B-flat major, a diminished seventh to a half cadence, home through iv6",
                                            {
                                                In(V7, {C5, A4, Eb5, F5}),
                                                In(I6, {Bb4, D5, F5}),
                                                Toward(7, Minor, viio65ofV, {Bb4, G4}),
                                                In(V, {C5}, Half),
                                                Toward(5, Major, V7ofIV, {Bb4, D5, Ab4}),
                                                Toward(0, Minor, iv6, {Bb4, Gb4, Eb5}),
                                                In(V7, {C5, Eb5}),
                                                In(I, {Bb4}, Close),
                                            },
                                            {.sectionDb = 0.5,
                                             .accentDb = 1.5,
                                             .endsPiece = true,
                                             .barLevelsDb = kClosingStrainArch,
                                             .tempoPerDb = 0.015,
                                             .broadening = 0.15});

}  // namespace

const SetPlan& SetPlan::Romantic() {
    static const SetPlan set{"romantic",
                             "Romantic piano",
                             "A piano waltz in E-flat with a trio in A-flat, a dance in B-flat: secondary dominants, "
                             "diminished sevenths, chromatic passing notes",
                             {kMinuet, kTrio, kDanceFirst, kDanceSecond}};
    return set;
}

}  // namespace zamrit::measures
