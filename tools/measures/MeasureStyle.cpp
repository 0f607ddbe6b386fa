#include "tools/measures/MeasureStyle.h"

#include <algorithm>
#include <utility>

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
    }
    return {0};
}

namespace {

using Q = Chord::Quality;
constexpr Chord I{0, Q::Major};
constexpr Chord ii6{2, Q::Minor, 3};
constexpr Chord IV{5, Q::Major};
constexpr Chord V{7, Q::Major};
constexpr Chord V7{7, Q::DominantSeventh};
constexpr Chord vi{9, Q::Minor};
// The dominant seventh of the dominant and the dominant itself as a new tonic.
constexpr Chord V7ofV{2, Q::DominantSeventh};
constexpr Chord IinV{7, Q::Major};

constexpr BarRole Move = BarRole::Moving;
constexpr BarRole Half = BarRole::HalfClose;
constexpr BarRole Close = BarRole::Close;

// General MIDI programs (counted from 0).
constexpr std::uint8_t kViolin = 40;
constexpr std::uint8_t kViola = 41;
constexpr std::uint8_t kCello = 42;
constexpr std::uint8_t kPizzicato = 45;
constexpr std::uint8_t kStrings = 48;
constexpr std::uint8_t kFlute = 73;

// MIDI keys of the melody's downbeat tones.
constexpr std::int32_t F4 = 65, G4 = 67, A4 = 69, Bb4 = 70, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, Fs5 = 78,
                       G5 = 79;

// The phrase arch, in dB per bar: each four-bar phrase starts low, rises to its third bar and
// falls away onto its arrival; the second phrase of a period rises higher, into its cadence.
// Over the period's two halves the second again peaks higher (bar 15 against bar 7 of 16).
const std::vector<double> kPeriodArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0,
                                      -2.0, -0.5, 1.0, -1.5, -1.0, 1.0, 2.5, 0.5};
// The same for the period that ends the piece: its last bar dies away with the ritardando.
const std::vector<double> kClosingPeriodArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0,
                                             -2.0, -0.5, 1.0, -1.5, -1.0, 1.0, 2.5, -0.5};
// The dance's eight-bar strains: two phrases, the second rising into the cadence.
const std::vector<double> kStrainArch{-2.5, -1.0, 0.5, -1.5, -1.5, 0.5, 2.5, 0.0};
const std::vector<double> kClosingStrainArch{-2.0, -0.5, 1.0, -1.0, -1.0, 1.0, 2.5, -0.5};

// The MIDI key, from 60 up, of the tonic of the major key with `fifths` sharps (flats below 0).
std::int32_t TonicKey(std::int32_t fifths) { return 60 + ((7 * fifths) % 12 + 12) % 12; }

// A part's style: the game's facts of its section of the form, joined to `style`, how the
// generator writes and plays it.
MeasureStyle OfSection(PieceForm form, std::size_t section, MeasureStyle style) {
    const FormFacts& facts = FormFacts::Of(form);
    const FormFacts::Section& part = facts.sections[section];
    style.prefix = part.Prefix();
    style.beatsPerMinute = static_cast<std::uint8_t>(facts.beatsPerMinute);
    style.beatsPerBar = facts.beatsPerBar;
    style.tonic = TonicKey(part.keyFifths);
    style.alternatives = part.LastSum() - part.FirstSum() + 1;
    return style;
}

// Minuet in C major, 3/4, a string trio: a period of 4 + 4 bars closing in G, then 4 + 4 bars back home.
// Bars 4 and 12 rest on the dominant, bar 8 on G as a new tonic, bar 16 on C.
const MeasureStyle kMinuet =
    OfSection(PieceForm::MinuetTrio, 0,
              {.voiceType = 4,
               .tempoCode = 0xC3,
               .ticksPerQuarter = 48,
               .melody = {G4, 81},
               .bass = {36, 55},
               .inner = {52, 67},
               .accompaniment = Accompaniment::Waltz,
               .programs = {kViolin, kCello, kViola},
               .velocities = {56, 54, 50},
               .channelVolumes = {52, 40, 40},
               .gatePercent = {80, 92, 85},
               .bars =
                   {
                       {I, E5, Move, 0},
                       {V7, F5, Move, 0},
                       {I, E5, Move, 0},
                       {V, D5, Half, 0},
                       {I, E5, Move, 0},
                       {vi, E5, Move, 0},
                       {V7ofV, Fs5, Move, 7},
                       {IinV, G5, Close, 7},
                       {V7, F5, Move, 0},
                       {I, E5, Move, 0},
                       {IV, F5, Move, 0},
                       {V, D5, Half, 0},
                       {I, E5, Move, 0},
                       {ii6, D5, Move, 0},
                       {V7, D5, Move, 0},
                       {I, C5, Close, 0},
                   },
               .performance = {.sectionDb = 0.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kPeriodArch}});

// Trio in F major, 3/4: the same plan in a singing voice, closing in C at bar 8 and rising
// to the tonic at the end.
const MeasureStyle kTrio = OfSection(
    PieceForm::MinuetTrio, 1,
    {.voiceType = 4,
     .tempoCode = 0xC3,
     .ticksPerQuarter = 48,
     .melody = {F4, 81},
     .bass = {36, 55},
     .inner = {52, 70},
     .accompaniment = Accompaniment::Sustained,
     .programs = {kFlute, kStrings, kStrings},
     .velocities = {54, 50, 46},
     .channelVolumes = {55, 44, 40},
     .gatePercent = {95, 98, 98},
     .bars =
         {
             {I, C5, Move, 0},
             {V7, Bb4, Move, 0},
             {I, A4, Move, 0},
             {V, G4, Half, 0},
             {I, A4, Move, 0},
             {vi, F5, Move, 0},
             {V7ofV, D5, Move, 7},
             {IinV, C5, Close, 7},
             {V7, Bb4, Move, 0},
             {I, A4, Move, 0},
             {IV, D5, Move, 0},
             {V, C5, Half, 0},
             {I, C5, Move, 0},
             {IV, D5, Move, 0},
             {V7, E5, Move, 0},
             {I, F5, Close, 0},
         },
     .performance = {.sectionDb = -2.0, .accentDb = 1.5, .endsPiece = true, .barLevelsDb = kClosingPeriodArch}});

// Dance in G major, 2/4, a violin over pizzicato strings in both parts. The first part closes
// in D at bar 8, from where it goes back to its own bar 1 or on to the second part, which
// closes in G.
MeasureStyle DancePart(std::size_t section, std::vector<BarPlan> bars, Performance performance) {
    return OfSection(PieceForm::Dance, section,
                     {.voiceType = 5,
                      .tempoCode = 0xC4,
                      .ticksPerQuarter = 96,
                      .melody = {G4, 86},
                      .bass = {38, 57},
                      .inner = {55, 71},
                      .accompaniment = Accompaniment::March,
                      .programs = {kViolin, kPizzicato, kPizzicato},
                      .velocities = {56, 54, 52},
                      .channelVolumes = {51, 39, 39},
                      .gatePercent = {65, 50, 50},
                      .bars = std::move(bars),
                      .performance = std::move(performance)});
}

const MeasureStyle kDanceFirst =
    DancePart(0,
              {
                  {I, D5, Move, 0},
                  {V7, C5, Move, 0},
                  {I, B4, Move, 0},
                  {V, A4, Half, 0},
                  {I, B4, Move, 0},
                  {vi, G5, Move, 0},
                  {V7ofV, E5, Move, 7},
                  {IinV, D5, Close, 7},
              },
              {.sectionDb = -1.0, .accentDb = 2.0, .endsPiece = false, .barLevelsDb = kStrainArch});

const MeasureStyle kDanceSecond =
    DancePart(1,
              {
                  {V7, C5, Move, 0},
                  {I, B4, Move, 0},
                  {IV, E5, Move, 0},
                  {V, D5, Half, 0},
                  {I, D5, Move, 0},
                  {IV, E5, Move, 0},
                  {V7, Fs5, Move, 0},
                  {I, G5, Close, 0},
              },
              {.sectionDb = 1.0, .accentDb = 2.0, .endsPiece = true, .barLevelsDb = kClosingStrainArch});

}  // namespace

std::vector<std::int32_t> MeasureStyle::Tonics() const {
    std::vector<std::int32_t> tonics;
    for (const BarPlan& bar : bars) {
        const std::int32_t tonicClass = (tonic + bar.localTonic) % 12;
        if (std::find(tonics.begin(), tonics.end(), tonicClass) == tonics.end()) tonics.push_back(tonicClass);
    }
    return tonics;
}

std::array<const MeasureStyle*, 4> MeasureStyle::All() { return {&kMinuet, &kTrio, &kDanceFirst, &kDanceSecond}; }

}  // namespace zamrit::measures
