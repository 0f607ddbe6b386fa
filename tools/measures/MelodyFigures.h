#pragma once

#include <cstdint>
#include <vector>

#include "tools/measures/MeasureStyle.h"

namespace zamrit::measures {

// A rhythm of the melody over one bar, in sixteenths. With `restAfter` the last note is as
// long as written and the melody then rests until the bar line.
struct Rhythm {
    std::vector<std::int32_t> sixteenths;
    bool restAfter = false;
};

// A figure of the melody over one bar: its rhythm and a MIDI key for every note.
struct Figure {
    Rhythm rhythm;
    std::vector<std::int32_t> keys;
};

// The figures a bar's melody may take. Each starts on the given downbeat tone; beats carry
// chord tones, the notes between are chord tones or passing and neighbour notes entered and
// left by step, leaps go between chord tones, and the last note leads by step or common tone
// (in a part that allows it, by a leap of a third or fourth from a chord tone) into the
// downbeat tone of every bar that can follow.
class MelodyFigures {
public:
    // With `held`, the bar ends the piece on a tonic held for two beats or more, or the whole bar.
    // With `intoCadence`, the next bar ends the piece and the melody steps onto its tonic even
    // where the part may leap into a downbeat.
    static std::vector<Figure> For(const MeasureStyle& style, const BarPlan& bar, std::int32_t downbeatKey,
                                   const std::vector<std::int32_t>& nextKeys, bool held = false,
                                   bool intoCadence = false);

    // The rhythms of a bar of this metre and role: lively ones inside a phrase (longer, held
    // ones for a singing part), a long note or a rest where the phrase arrives.
    static std::vector<Rhythm> Rhythms(std::int32_t beatsPerBar, BarRole role, bool singing);
};

}  // namespace zamrit::measures
