#pragma once

#include <string>

#include "tools/measures/SetPlan.h"

namespace zamrit::measures {

// A set's manifest, set.json beside its measure files: the set's name, title and description,
// and for each part its files' prefix, form, section, key, key signature, metre, tempo and
// instruments.
class SetManifest {
public:
    static std::string Json(const SetPlan& set);
    // "A minor", "F major": the name of a part's key.
    static std::string KeyName(const MeasureStyle& style);
};

}  // namespace zamrit::measures
