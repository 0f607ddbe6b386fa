/*
 * Lists the four sets in a fixed order and finds one by name, giving nullptr when none matches.
 */
#include "tools/measures/SetPlan.h"

namespace zamrit::measures {

std::vector<const SetPlan*> SetPlan::All() { return {&Classic(), &Minor(), &Baroque(), &Romantic()}; }

const SetPlan* SetPlan::Named(std::string_view name) {
    for (const SetPlan* set : All()) {
        if (set->name == name) return set;
    }
    return nullptr;
}

}  // namespace zamrit::measures
