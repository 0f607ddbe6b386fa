#include "tools/measures/PartGraph.h"

namespace zamrit::measures {

const FormFacts::Section& PartGraph::SectionOf(std::size_t part) {
    return FormFacts::All()[part / FormFacts::kSectionsPerForm].sections[part % FormFacts::kSectionsPerForm];
}

// A part's last bar leads back to its first when the part is repeated, then on to the next
// section of its form.
std::vector<BarRef> PartGraph::Following(BarRef bar) {
    const std::size_t last = BarsOf(bar.part) - 1;
    if (bar.bar < last) return {{bar.part, bar.bar + 1}};
    std::vector<BarRef> following;
    if (SectionOf(bar.part).repeated) following.push_back({bar.part, 0});
    if ((bar.part + 1) % FormFacts::kSectionsPerForm != 0) following.push_back({bar.part + 1, 0});
    return following;
}

std::vector<BarRef> PartGraph::Preceding(BarRef bar) {
    std::vector<BarRef> preceding;
    for (std::size_t part = 0; part < kParts; ++part) {
        for (std::size_t index = 0; index < BarsOf(part); ++index) {
            for (const BarRef& next : Following({part, index})) {
                if (next == bar) preceding.push_back({part, index});
            }
        }
    }
    return preceding;
}

}  // namespace zamrit::measures
