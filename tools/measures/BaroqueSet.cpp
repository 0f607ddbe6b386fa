/*
 * Declares the baroque set's four parts: a minuet, its trio and a dance in two parts. Part builds
 * each one as a MeasureStyle, adding its bar plans and terraced performance to shared
 * harpsichord-and-cello settings. Each bar plan names a chord, a list of melody keys and a role;
 * bars that close a fifth up also carry a 7. Baroque returns the four parts in one SetPlan built
 * on the first call.
 */
#include <utility>

#include "tools/measures/SetPlan.h"

namespace zamrit::measures {
namespace {

using namespace degree;
using namespace key;
// These short names let each bar plan read as chord, keys, role.
constexpr BarRole Move = BarRole::Moving;
constexpr BarRole Half = BarRole::HalfClose;
constexpr BarRole Close = BarRole::Close;

// These chords go beyond the shared degree names. Each gives its root in semitones above the
// tonic, its quality and, where given, the chord tone in the bass in semitones above the root,
// which is the value BassAnswers tests for 7. V65 and I6 therefore have the third in the bass, and
// viio6 its minor third.
constexpr Chord V65{7, Chord::Quality::DominantSeventh, 4};
constexpr Chord iii{4, Chord::Quality::Minor};
constexpr Chord I6{0, Chord::Quality::Major, 4};
constexpr Chord viio6{11, Chord::Quality::Diminished, 3};

// Terraced dynamics: each phrase keeps one level, an echo answers softer.
const std::vector<double> kMinuetTerraces{0, 0, 0, 0, -4, -4, -4, -4, 0, 0, 0, 0, -2, -2, -2, -2};
// Sixteen levels in dB, one per bar: full level for phrases 1 and 3, 3 dB down for the echoing
// phrase 2, and 2 dB down for the last phrase.
const std::vector<double> kTrioTerraces{0, 0, 0, 0, -3, -3, -3, -3, 0, 0, 0, 0, -2, -2, -2, -2};
// Eight levels, one for each bar of either dance part.
const std::vector<double> kStrainTerraces{0, 0, 0, 0, -4, -4, -4, -4};

// The continuo: a cello bass under the harpsichord's melody and chords.
MeasureStyle Part(PieceForm form, std::size_t section, std::string_view description, Accompaniment accompaniment,
                  std::vector<BarPlan> bars, Performance performance) {
    // A dance part doubles ticksPerQuarter to 96, starts its melody range at G4 instead of F4, and
    // detaches the melody more (70% against 85%). The bass, inner ranges, instruments and
    // velocities stay the same for every part.
    const bool dance = form == PieceForm::Dance;
    return MeasureStyle::OfSection(
        form, section,
        {.description = description,
         .mode = Mode::Major,
         .heldEnding = true,
         .spreadFigures = true,
         .leapsIntoDownbeat = true,
         .dottedRhythms = true,
         .voiceType = static_cast<std::uint8_t>(dance ? 5 : 4),
         .tempoCode = static_cast<std::uint8_t>(dance ? 0xC4 : 0xC3),
         .ticksPerQuarter = dance ? 96 : 48,
         .melody = {dance ? G4 : F4, 81},
         .bass = {36, 57},
         .inner = {50, 70},
         .accompaniment = accompaniment,
         .programs = {gm::kHarpsichord.program, gm::kCello.program, gm::kHarpsichord.program},
         .velocities = {56, 52, 48},
         .channelVolumes = {52, 42, 40},
         .gatePercent = {dance ? 70 : 85, 90, 85},
         .bars = std::move(bars),
         .performance = std::move(performance)});
}

// Minuet in C major: a period closing in G, then a full circle of descending fifths
// (I IV vii°6 iii vi ii6 V7 I) home.
const MeasureStyle kMinuet =
    Part(PieceForm::MinuetTrio, 0, "C major, harpsichord and cello continuo; a circle of fifths home",
         Accompaniment::Continuo,
         {
             {I, {E5, C5, G5}, Move},
             {V65, {D5, F5, B4}, Move},
             {I, {C5, E5}, Move},
             {V, {D5, B4, G4}, Half},
             {I, {E5, C5}, Move},
             {ii6, {D5, F5, A5}, Move},
             {V7ofV, {C5, A4, D5}, Move, 7},
             {IinV, {B4}, Close, 7},
             {I, {C5, E5}, Move},
             {IV, {C5, A4}, Move},
             {viio6, {B4, D5}, Move},
             {iii, {B4, G4}, Move},
             {vi, {C5, E5}, Move},
             {ii6, {A4, D5}, Move},
             {V7, {B4, G4}, Move},
             {I, {C5}, Close},
         },
         {.sectionDb = 0.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kMinuetTerraces});

// Trio in F major over a walking cello: a half cadence, a close in C, and home.
const MeasureStyle kTrio =
    Part(PieceForm::MinuetTrio, 1, "F major, the harpsichord over a walking cello", Accompaniment::Continuo,
         {
             {I, {C5}, Move},
             {IV, {D5, Bb4}, Move},
             {ii, {D5, Bb4}, Move},
             {V, {E5, C5}, Half},
             {I, {F5, A5}, Move},
             {IV, {F5, D5}, Move},
             {V7ofV, {F5, D5}, Move, 7},
             {IinV, {E5, C5}, Close, 7},
             {V7, {G4, Bb4, C5}, Move},
             {I, {A4, F4}, Move},
             {IV, {D5, Bb4}, Move},
             {V, {C5, E5}, Half},
             {I, {A5, F5}, Move},
             {IV, {F5, D5}, Move},
             {V7, {E5, G5}, Move},
             {I, {F5}, Close},
         },
         {.sectionDb = -1.0, .accentDb = 1.5, .endsPiece = true, .barLevelsDb = kTrioTerraces});

// Dance in G major, a bourrée-like 2/4 with the bass on the beats; the first part closes in D.
const MeasureStyle kDanceFirst =
    Part(PieceForm::Dance, 0, "G major, a lively dance closing in D", Accompaniment::March,
         {
             {I6, {D5, G4, B4}, Move},
             {V7, {C5, A4, D5}, Move},
             {I, {B4, D5}, Move},
             {V, {A4, D5}, Half},
             {I, {B4, G4, D5}, Move},
             {IV, {E5, G5}, Move},
             {V7ofV, {E5, G5, A5}, Move, 7},
             {IinV, {D5, Fs5}, Close, 7},
         },
         {.sectionDb = -1.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kStrainTerraces});

// The second dance part opens on the dominant seventh after the first part's close in D. With
// endsPiece set it ends the piece, as the trio does for the minuet.
const MeasureStyle kDanceSecond =
    Part(PieceForm::Dance, 1, "G major, from the dominant seventh home, loud then soft", Accompaniment::March,
         {
             {V7, {C5, A4, D5}, Move},
             {I, {B4, D5}, Move},
             {IV, {E5, G5}, Move},
             {V, {D5, Fs5}, Half},
             {I, {B4, G4, D5}, Move},
             {IV, {E5, G5}, Move},
             {V7, {Fs5, D5}, Move},
             {I, {G5}, Close},
         },
         {.sectionDb = 0.0, .accentDb = 2.0, .endsPiece = true, .barLevelsDb = kStrainTerraces});

}  // namespace

// The set is built once, on the first call, and shared by reference. The parts are listed minuet,
// trio, then the dance's first and second parts, because the composer reads set.parts by part
// index.
const SetPlan& SetPlan::Baroque() {
    static const SetPlan set{"baroque",
                             "Baroque",
                             "Harpsichord and cello continuo: dotted rhythms, a circle of fifths, terraced dynamics",
                             {kMinuet, kTrio, kDanceFirst, kDanceSecond}};
    return set;
}

}  // namespace zamrit::measures
