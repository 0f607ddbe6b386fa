/*
 * Declares the classic set: a C major minuet over a waltz bass, an F major trio over sustained
 * strings, and a G major dance in two parts over a march bass. Each part is a MeasureStyle that
 * gives the instruments for melody, bass and inner voice, their ranges, velocities and gates, its
 * bar plans and a performance shaped by the arch level tables. The two dance parts share every
 * setting through DancePart and differ only in bars and performance. Classic gathers all four into
 * one SetPlan, ordered as the composer indexes parts.
 */
#include <utility>

#include "tools/measures/SetPlan.h"

namespace zamrit::measures {
namespace {

using namespace degree;
using namespace key;
using namespace arch;
// These short role names keep each bar plan on one line: chord, melody keys, role, then 0 at home
// or 7 on the two bars that close a fifth above.
constexpr BarRole Move = BarRole::Moving;
constexpr BarRole Half = BarRole::HalfClose;
constexpr BarRole Close = BarRole::Close;

// Minuet in C major, 3/4, a string trio: a period of 4 + 4 bars closing in G, then 4 + 4 bars back home.
// Bars 4 and 12 rest on the dominant, bar 8 on G as a new tonic, bar 16 on C.
const MeasureStyle kMinuet = MeasureStyle::OfSection(
    PieceForm::MinuetTrio, 0,
    {.description = "C major, a string trio; a period closing in G, then home to C",
     .heldEnding = true,
     .spreadFigures = true,
     .leapsIntoDownbeat = true,
     .voiceType = 4,
     .tempoCode = 0xC3,
     .ticksPerQuarter = 48,
     .melody = {G4, 81},
     .bass = {36, 55},
     .inner = {52, 67},
     .accompaniment = Accompaniment::Waltz,
     .programs = {gm::kViolin.program, gm::kCello.program, gm::kViola.program},
     .velocities = {56, 54, 50},
     .channelVolumes = {52, 40, 40},
     .gatePercent = {80, 92, 85},
     .bars =
         {
             {I, {E5, G4, C5}, Move, 0},
             {V7, {F5, B4, D5}, Move, 0},
             {I, {E5, G5}, Move, 0},
             {V, {D5, G5}, Half, 0},
             {I, {E5, C5, G5}, Move, 0},
             {vi, {E5, C5}, Move, 0},
             {V7ofV, {Fs5, C5, D5}, Move, 7},
             {IinV, {G5, D5}, Close, 7},
             {V7, {F5, D5, G5}, Move, 0},
             {I, {E5, G5}, Move, 0},
             {IV, {F5, A5}, Move, 0},
             {V, {D5}, Half, 0},
             {I, {E5, C5}, Move, 0},
             {ii6, {D5, A5}, Move, 0},
             {V7, {D5, F5}, Move, 0},
             {I, {C5}, Close, 0},
         },
     .performance = {.sectionDb = 0.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kPeriodArch}});

// Trio in F major, 3/4: the same plan in a singing voice, closing in C at bar 8 and rising
// to the tonic at the end.
const MeasureStyle kTrio = MeasureStyle::OfSection(
    PieceForm::MinuetTrio, 1,
    {.description = "F major, a flute over held and walking strings, closing in C halfway",
     .heldEnding = true,
     .spreadFigures = true,
     .leapsIntoDownbeat = true,
     .voiceType = 4,
     .tempoCode = 0xC3,
     .ticksPerQuarter = 48,
     .melody = {F4, 81},
     .bass = {36, 55},
     .inner = {52, 70},
     .accompaniment = Accompaniment::Sustained,
     .programs = {gm::kFlute.program, gm::kStrings.program, gm::kStrings.program},
     .velocities = {54, 50, 46},
     .channelVolumes = {55, 44, 40},
     .gatePercent = {95, 98, 98},
     .bars =
         {
             {I, {C5}, Move, 0},
             {V7, {Bb4, C5}, Move, 0},
             {I, {A4, F4}, Move, 0},
             {V, {C5, E5}, Half, 0},
             {I, {A4, C5, F4}, Move, 0},
             {vi, {F5, A5}, Move, 0},
             {V7ofV, {D5, F5}, Move, 7},
             {IinV, {C5, E5}, Close, 7},
             {V7, {Bb4, C5}, Move, 0},
             {I, {A4, F4}, Move, 0},
             {IV, {D5, Bb4}, Move, 0},
             {V, {C5, E5}, Half, 0},
             {I, {C5, F5}, Move, 0},
             {IV, {D5, F5}, Move, 0},
             {V7, {E5, C5}, Move, 0},
             {I, {F5}, Close, 0},
         },
     .performance = {.sectionDb = -2.0, .accentDb = 1.5, .endsPiece = true, .barLevelsDb = kClosingPeriodArch}});

// Dance in G major, 2/4, a violin over pizzicato strings in both parts. The first part closes
// in D at bar 8, from where it goes back to its own bar 1 or on to the second part, which
// closes in G.
MeasureStyle DancePart(std::size_t section, std::string_view description, std::vector<BarPlan> bars,
                       Performance performance) {
    // Dance parts use 96 ticks a quarter, a melody range from G4, and short gates: 65% for the
    // violin and 50% for both pizzicato voices.
    return MeasureStyle::OfSection(PieceForm::Dance, section,
                                   {.description = description,
                                    .heldEnding = true,
                                    .spreadFigures = true,
                                    .leapsIntoDownbeat = true,
                                    .voiceType = 5,
                                    .tempoCode = 0xC4,
                                    .ticksPerQuarter = 96,
                                    .melody = {G4, 86},
                                    .bass = {38, 57},
                                    .inner = {55, 71},
                                    .accompaniment = Accompaniment::March,
                                    .programs = {gm::kViolin.program, gm::kPizzicato.program, gm::kPizzicato.program},
                                    .velocities = {56, 54, 52},
                                    .channelVolumes = {51, 41, 41},
                                    .gatePercent = {65, 50, 50},
                                    .bars = std::move(bars),
                                    .performance = std::move(performance)});
}

const MeasureStyle kDanceFirst =
    DancePart(0, "G major, a violin over pizzicato strings, closing in D",
              {
                  {I, {D5, G5}, Move, 0},
                  {V7, {C5, D5, A4}, Move, 0},
                  {I, {B4, D5}, Move, 0},
                  {V, {A4, D5}, Half, 0},
                  {I, {B4, D5, G4}, Move, 0},
                  {vi, {G5, B5}, Move, 0},
                  {V7ofV, {E5, A5, G5}, Move, 7},
                  {IinV, {D5}, Close, 7},
              },
              {.sectionDb = -1.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kStrainArch});

// The second part starts on V7, half closes at bar 4 and closes in G. It sits 1 dB above the set's
// level, 2 dB above the first part, and ends the piece.
const MeasureStyle kDanceSecond =
    DancePart(1, "G major, from the dominant seventh home to G",
              {
                  {V7, {C5, Fs5, D5}, Move, 0},
                  {I, {B4, D5}, Move, 0},
                  {IV, {E5, G5}, Move, 0},
                  {V, {D5, Fs5}, Half, 0},
                  {I, {D5, G5}, Move, 0},
                  {IV, {E5, G5}, Move, 0},
                  {V7, {Fs5, A5}, Move, 0},
                  {I, {G5}, Close, 0},
              },
              {.sectionDb = 1.0, .accentDb = 1.5, .endsPiece = true, .barLevelsDb = kClosingStrainArch});

}  // namespace

// The set is built once, on the first call, and every caller shares the same SetPlan.
const SetPlan& SetPlan::Classic() {
    static const SetPlan set{"classic",
                             "Classic",
                             "Major keys: a minuet in C with a trio in F, a dance in G",
                             {kMinuet, kTrio, kDanceFirst, kDanceSecond}};
    return set;
}

}  // namespace zamrit::measures
