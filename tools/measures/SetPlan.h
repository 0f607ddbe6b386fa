#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tools/measures/MeasureStyle.h"

namespace zamrit::measures {

// A set of music: the plan of its four parts (minuet, trio, dance, dance second part, in the
// order of the game's table of forms), from which the generator writes the set's 448 measure
// files. Each set's plan lives in a source file of its own.
struct SetPlan {
    std::string_view name;  // on the command line, and the set's folder
    std::string_view title;
    std::string_view description;
    std::array<MeasureStyle, 4> parts;

    // Today's music in major keys.
    static const SetPlan& Classic();
    // Minor keys: the minuet in A minor, the trio in F major, the dance in E minor.
    static const SetPlan& Minor();
    // Harpsichord and cello continuo in the major keys, dotted rhythms and terraced dynamics.
    static const SetPlan& Baroque();
    // A Romantic piano: a waltz in E-flat major with a trio in A-flat, a dance in B-flat.
    static const SetPlan& Romantic();
    // Every set, the classic one first.
    static std::vector<const SetPlan*> All();
    // The set called `name`, or nullptr.
    static const SetPlan* Named(std::string_view name);
};

}  // namespace zamrit::measures
