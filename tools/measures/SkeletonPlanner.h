#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/measures/Measure.h"
#include "tools/measures/MeasureStyle.h"
#include "tools/measures/PartGraph.h"
#include "tools/measures/SetPlan.h"

namespace zamrit::measures {

// Voices the harmony of every bar of the four parts as three tones (bass, inner voice,
// melody), so that every move from a bar to any bar that can follow it is good part writing.
// The melody tones are given by the plans; the bass and the inner voice are searched for. A
// bar with several downbeat tones has one skeleton for each, all on the same bass and inner
// tone, and each must join every skeleton of its neighbours (in a part that spreads its
// measures, only the first tones' skeletons; the composer joins the others' measures).
class SkeletonPlanner {
public:
    using BarSkeletons = std::vector<Skeleton>;  // one per downbeat tone of the bar's plan
    using Skeletons = std::array<std::vector<BarSkeletons>, PartGraph::kParts>;

    // Skeletons by part and bar; empty, with `error` naming the furthest bar reached, when no
    // voicing keeps the rules (a plan to correct).
    static Skeletons Plan(const SetPlan& set, std::string& error);

    // A skeleton as one bar of whole notes, for the part-writing check.
    static Measure AsMeasure(const MeasureStyle& style, const Skeleton& skeleton);
};

}  // namespace zamrit::measures
