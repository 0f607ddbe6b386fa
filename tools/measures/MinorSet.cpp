#include <utility>

#include "tools/measures/SetPlan.h"

namespace zamrit::measures {
namespace {

using namespace degree;
using namespace key;
using namespace arch;
constexpr BarRole Move = BarRole::Moving;
constexpr BarRole Half = BarRole::HalfClose;
constexpr BarRole Close = BarRole::Close;

// A bar in the part's minor key, in its relative major (three semitones up) or in the major
// tonic (a Picardy third).
BarPlan InMinor(Chord chord, std::vector<std::int32_t> keys, BarRole role = Move) {
    return {chord, std::move(keys), role, 0, Mode::Minor};
}
BarPlan InRelativeMajor(Chord chord, std::vector<std::int32_t> keys, BarRole role = Move) {
    return {chord, std::move(keys), role, 3, Mode::Major};
}
BarPlan InMajor(Chord chord, std::vector<std::int32_t> keys, BarRole role = Move) {
    return {chord, std::move(keys), role, 0, Mode::Major};
}

// Minuet in A minor, 3/4, a string trio: i VI iv V to a half cadence, a pivot (iv, the
// supertonic of C) into a cadence in C at bar 8, then back through the dominant seventh to a
// half cadence and the close over ii°6 V7 i.
const MeasureStyle kMinuet = MeasureStyle::OfSection(
    PieceForm::MinuetTrio, 0,
    {.description = "A minor, a string trio; a pivot into C at bar 8, home over ii°6 V7 i",
     .mode = Mode::Minor,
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
     .velocities = {52, 52, 48},
     .channelVolumes = {52, 40, 40},
     .gatePercent = {80, 92, 85},
     .bars =
         {
             InMinor(i, {A4, C5, E5}),
             InMinor(VI, {C5, A4}),
             InMinor(iv, {F5, D5}),
             InMinor(V, {E5}, Half),
             InMinor(i, {C5, A4, E5}),
             InRelativeMajor(iv6, {D5, F5}),
             InRelativeMajor(V7ofIII, {F5, G5}),
             InRelativeMajor(IinIII, {E5, C5}, Close),
             InMinor(V7, {D5, B4, E5}),
             InMinor(i, {C5, E5}),
             InMinor(iv6, {D5, F5}),
             InMinor(V, {E5}, Half),
             InMinor(i, {C5, A4, E5}),
             InMinor(iio6, {D5, B4, F5}),
             InMinor(V7, {B4, D5}),
             InMinor(i, {A4}, Close),
         },
     .performance = {.sectionDb = 0.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kPeriodArch}});

// Trio in F major, 3/4, a flute over strings: a half cadence at bar 4, a deceptive cadence
// (V7 vi) at bar 8, a half cadence at bar 12 and the close, the flute holding the tonic.
const MeasureStyle kTrio = MeasureStyle::OfSection(
    PieceForm::MinuetTrio, 1,
    {.description = "F major, a flute over strings; a deceptive cadence halfway, a held close",
     .mode = Mode::Major,
     .heldEnding = true,
     .spreadFigures = true,
     .leapsIntoDownbeat = true,
     .voiceType = 4,
     .tempoCode = 0xC3,
     .ticksPerQuarter = 48,
     .melody = {F4, 81},
     .bass = {36, 55},
     .inner = {52, 70},
     .accompaniment = Accompaniment::Waltz,
     .programs = {gm::kFlute.program, gm::kStrings.program, gm::kStrings.program},
     .velocities = {54, 50, 46},
     .channelVolumes = {55, 44, 40},
     .gatePercent = {95, 98, 98},
     .bars =
         {
             InMajor(I, {A4}),
             InMajor(IV, {D5, F5}),
             InMajor(ii6, {D5, Bb4}),
             InMajor(V, {C5, E5}, Half),
             InMajor(I, {A4, F4, C5}),
             InMajor(IV, {D5, Bb4}),
             InMajor(V7, {C5, E5, Bb4}),
             InMajor(vi, {F5, D5}, Half),
             InMajor(IV, {F5, D5}),
             InMajor(V7, {C5, Bb4}),
             InMajor(I, {A4, C5}),
             InMajor(V, {E5, C5}, Half),
             InMajor(I, {F5, A5}),
             InMajor(IV, {D5, F5}),
             InMajor(V7, {E5, Bb4, C5}),
             InMajor(I, {F5}, Close),
         },
     .performance = {.sectionDb = -2.0, .accentDb = 1.5, .endsPiece = true, .barLevelsDb = kClosingPeriodArch}});

// Dance in E minor, 2/4, a violin over pizzicato strings. The first part closes in G at bar 8;
// the second part turns back to E minor and ends on E major, a Picardy third.
MeasureStyle DancePart(std::size_t section, std::string_view description, std::vector<BarPlan> bars,
                       Performance performance) {
    return MeasureStyle::OfSection(PieceForm::Dance, section,
                                   {.description = description,
                                    .mode = Mode::Minor,
                                    .heldEnding = true,
                                    .spreadFigures = true,
                                    .leapsIntoDownbeat = true,
                                    .voiceType = 5,
                                    .tempoCode = 0xC4,
                                    .ticksPerQuarter = 96,
                                    .melody = {G4, 86},
                                    .bass = {38, 59},
                                    .inner = {50, 71},
                                    .accompaniment = Accompaniment::March,
                                    .programs = {gm::kViolin.program, gm::kPizzicato.program, gm::kPizzicato.program},
                                    .velocities = {54, 54, 52},
                                    .channelVolumes = {51, 39, 39},
                                    .gatePercent = {65, 50, 50},
                                    .bars = std::move(bars),
                                    .performance = std::move(performance)});
}

const MeasureStyle kDanceFirst =
    DancePart(0, "E minor, a violin over pizzicato strings, closing in G",
              {
                  InMinor(i, {B4, G4, E5}),
                  InMinor(VI, {E5, C5}),
                  InMinor(iv, {C5, A4}),
                  InMinor(V, {B4}, Half),
                  InMinor(i, {B4, E5}),
                  InRelativeMajor(VI, {E5, C5}),
                  InRelativeMajor(V7ofIII, {C5, A4}),
                  InRelativeMajor(IinIII, {B4, G4}, Close),
              },
              {.sectionDb = -0.5, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kStrainArch});

const MeasureStyle kDanceSecond =
    DancePart(1, "E minor, from the dominant seventh to an ending on E major",
              {
                  InMinor(V7, {A4, B4, Ds5}),
                  InMinor(i, {G4}),
                  InMinor(iv, {C5, E5}),
                  InMinor(V, {B4}, Half),
                  InMinor(i, {G5, E5}),
                  InMinor(iio6, {Fs5, A5}),
                  InMinor(V7, {Fs5, A5, B5}),
                  InMajor(I, {E5}, Close),
              },
              {.sectionDb = 1.0, .accentDb = 2.0, .endsPiece = true, .barLevelsDb = kClosingStrainArch});

}  // namespace

const SetPlan& SetPlan::Minor() {
    static const SetPlan set{"minor",
                             "Minor keys",
                             "A minuet in A minor with a trio in F major, a dance in E minor ending in E major",
                             {kMinuet, kTrio, kDanceFirst, kDanceSecond}};
    return set;
}

}  // namespace zamrit::measures
