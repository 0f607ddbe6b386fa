#include "tools/measures/SkeletonPlanner.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tools/counterpoint/Counterpoint.h"
#include "tools/measures/MeasureCheck.h"

namespace zamrit::measures {
namespace {

using BarSkeletons = SkeletonPlanner::BarSkeletons;

struct Planning {
    explicit Planning(const SetPlan& set) {
        for (std::size_t part = 0; part < PartGraph::kParts; ++part) styles[part] = &set.parts[part];
    }
    SkeletonPlanner::Skeletons skeletons;
    std::array<const MeasureStyle*, PartGraph::kParts> styles{};
    std::int32_t visits = 0;  // a plan that cannot be voiced gives up instead of searching on
    BarRef furthest{0, 0};    // the furthest bar reached: where a plan to correct fails

    const BarSkeletons* Planned(BarRef bar) const {
        const auto& part = skeletons[bar.part];
        return bar.bar < part.size() ? &part[bar.bar] : nullptr;
    }
};

// The voicings of a bar's chord, the smoothest after `previous` first; each voicing with one
// skeleton per downbeat tone.
std::vector<BarSkeletons> Voicings(const MeasureStyle& style, const BarPlan& plan, const Skeleton* previous) {
    const std::vector<std::int32_t> tones = plan.chord.Tones();
    const std::int32_t root = style.tonic + plan.chord.root;
    const std::int32_t bassClass = PitchClass(root + plan.chord.bassTone);
    const std::int32_t lowestMelody = *std::min_element(plan.melodyKeys.begin(), plan.melodyKeys.end());
    std::vector<BarSkeletons> voicings;
    for (std::int32_t bass = style.bass.low; bass <= style.bass.high; ++bass) {
        if (PitchClass(bass) != bassClass) continue;
        for (std::int32_t inner = style.inner.low; inner <= style.inner.high; ++inner) {
            const bool chordTone =
                std::any_of(tones.begin(), tones.end(), [&](std::int32_t t) { return PitchClass(inner - root) == t; });
            if (!chordTone || inner <= bass + 2 || inner >= lowestMelody - 2) continue;
            BarSkeletons voicing;
            for (const std::int32_t melody : plan.melodyKeys) voicing.push_back({bass, inner, melody});
            voicings.push_back(std::move(voicing));
        }
    }
    auto third = [&](const Skeleton& s) {
        const std::int32_t wanted = plan.chord.Third();
        return PitchClass(s.inner - root) == wanted || PitchClass(s.melody - root) == wanted ||
               PitchClass(s.bass - root) == wanted;
    };
    // Every skeleton sounds its chord's third, and a seventh is never doubled.
    const std::int32_t seventh = plan.chord.Seventh();
    std::erase_if(voicings, [&](const BarSkeletons& voicing) {
        // Where the measures spread, the composer sees to the third of the other tones' measures.
        const auto checked = style.spreadFigures ? voicing.begin() + 1 : voicing.end();
        return std::any_of(voicing.begin(), checked, [&](const Skeleton& s) {
            const bool doubledSeventh =
                seventh >= 0 && PitchClass(s.inner - root) == seventh && PitchClass(s.melody - root) == seventh;
            return !third(s) || doubledSeventh;
        });
    });
    auto cost = [&](const BarSkeletons& voicing) {
        const Skeleton& s = voicing.front();
        std::int32_t value = 0;
        if (previous) {
            value += std::abs(s.inner - previous->inner) + std::abs(s.bass - previous->bass) / 2;
        } else {
            value += std::abs(s.inner - (style.inner.low + style.inner.high) / 2) +
                     std::abs(s.bass - (style.bass.low + style.bass.high) / 2);
        }
        return value;
    };
    std::stable_sort(voicings.begin(), voicings.end(),
                     [&](const BarSkeletons& a, const BarSkeletons& b) { return cost(a) < cost(b); });
    return voicings;
}

// Figures repeat and ornament the skeleton's tones, so a sixth between two bars' skeleton
// tones could not be turned back by step: the inner voice moves by a fourth at most, the
// bass by no sixth.
bool MovesSmoothly(const Skeleton& from, const Skeleton& to) {
    const std::int32_t bassLeap = std::abs(to.bass - from.bass);
    return std::abs(to.inner - from.inner) <= 5 && bassLeap != 8 && bassLeap != 9;
}

// With `firstTonesOnly`, only the first downbeat tone of each neighbour counts.
bool FitsNeighbours(const Planning& planning, BarRef bar, const Skeleton& candidate, bool firstTonesOnly) {
    const MeasureStyle& style = *planning.styles[bar.part];
    for (const BarRef& other : PartGraph::Preceding(bar)) {
        const BarSkeletons* planned = planning.Planned(other);
        if (planned && !MovesSmoothly(planned->front(), candidate)) return false;
    }
    for (const BarRef& other : PartGraph::Following(bar)) {
        const BarSkeletons* planned = planning.Planned(other);
        if (planned && !MovesSmoothly(candidate, planned->front())) return false;
    }
    const Measure measure = SkeletonPlanner::AsMeasure(style, candidate);
    for (const BarRef& before : PartGraph::Preceding(bar)) {
        const BarSkeletons* planned = planning.Planned(before);
        if (!planned) continue;
        const MeasureStyle& beforeStyle = *planning.styles[before.part];
        for (const Skeleton& skeleton : *planned) {
            if (firstTonesOnly && &skeleton != &planned->front()) continue;
            if (!MeasureCheck::Clean(beforeStyle, SkeletonPlanner::AsMeasure(beforeStyle, skeleton), style, measure)) {
                return false;
            }
        }
    }
    for (const BarRef& after : PartGraph::Following(bar)) {
        const BarSkeletons* planned = planning.Planned(after);
        if (!planned) continue;
        const MeasureStyle& afterStyle = *planning.styles[after.part];
        for (const Skeleton& skeleton : *planned) {
            if (firstTonesOnly && &skeleton != &planned->front()) continue;
            if (!MeasureCheck::Clean(style, measure, afterStyle, SkeletonPlanner::AsMeasure(afterStyle, skeleton))) {
                return false;
            }
        }
    }
    return true;
}

// Depth-first over the bars in composing order, each bar's smoothest voicing first.
bool PlanFrom(Planning& planning, BarRef bar) {
    if (bar.part == PartGraph::kParts) return true;
    if (++planning.visits > 3000000) return false;
    if (PartGraph::Before(planning.furthest, bar)) planning.furthest = bar;
    const BarRef next =
        bar.bar + 1 < PartGraph::BarsOf(bar.part) ? BarRef{bar.part, bar.bar + 1} : BarRef{bar.part + 1, 0};
    const MeasureStyle& style = *planning.styles[bar.part];
    const Skeleton* previous = nullptr;
    for (const BarRef& before : PartGraph::Preceding(bar)) {
        const BarSkeletons* planned = planning.Planned(before);
        if (!previous && planned) previous = &planned->front();
    }
    for (const BarSkeletons& candidate : Voicings(style, style.bars[bar.bar], previous)) {
        // A part whose measures spread over their figures needs only its first downbeat tones
        // to join as whole notes: the others are joined by the composer, measure by measure,
        // where the notes between the downbeats break up what whole notes would make parallel.
        const bool firstOnly = style.spreadFigures;
        if (firstOnly ? !FitsNeighbours(planning, bar, candidate.front(), true)
                      : !std::all_of(candidate.begin(), candidate.end(), [&](const Skeleton& skeleton) {
                            return FitsNeighbours(planning, bar, skeleton, false);
                        })) {
            continue;
        }
        planning.skeletons[bar.part].push_back(candidate);
        if (PlanFrom(planning, next)) return true;
        planning.skeletons[bar.part].pop_back();
    }
    return false;
}

}  // namespace

Measure SkeletonPlanner::AsMeasure(const MeasureStyle& style, const Skeleton& skeleton) {
    const std::int32_t bar = style.TicksPerBar();
    Measure measure;
    measure.voices[Measure::kMelody].push_back({0, bar, bar, skeleton.melody, 40});
    measure.voices[Measure::kBass].push_back({0, bar, bar, skeleton.bass, 40});
    measure.voices[Measure::kInner].push_back({0, bar, bar, skeleton.inner, 40});
    return measure;
}

SkeletonPlanner::Skeletons SkeletonPlanner::Plan(const SetPlan& set, std::string& error) {
    Planning planning(set);
    if (!PlanFrom(planning, {0, 0})) {
        error = "no voicing of " + std::string(planning.styles[planning.furthest.part]->prefix) + " bar " +
                std::to_string(planning.furthest.bar + 1) + " keeps the part-writing rules";
        return {};
    }
    return planning.skeletons;
}

}  // namespace zamrit::measures
