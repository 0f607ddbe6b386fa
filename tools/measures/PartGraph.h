#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/dice/FormFacts.h"

namespace zamrit::measures {

// A bar of one of the four parts (minuet, trio, dance, dance second part), counted from 0.
struct BarRef {
    std::size_t part;
    std::size_t bar;
    bool operator==(const BarRef&) const = default;
};

// Which bar can follow which in a thrown piece: each part's bars in order, the minuet's last
// bar into the trio, and the dance's bar 8 both back to its bar 1 (the repeat) and on into the
// second part. The parts are the sections of the game's forms, in the order of its table.
class PartGraph {
public:
    static constexpr std::size_t kParts = FormFacts::kFormCount * FormFacts::kSectionsPerForm;
    static const FormFacts::Section& SectionOf(std::size_t part);
    static std::size_t BarsOf(std::size_t part) { return static_cast<std::size_t>(SectionOf(part).barCount); }
    static std::vector<BarRef> Following(BarRef bar);
    static std::vector<BarRef> Preceding(BarRef bar);
    // Whether `first` is composed before `second`.
    static bool Before(BarRef first, BarRef second) {
        return first.part != second.part ? first.part < second.part : first.bar < second.bar;
    }
};

}  // namespace zamrit::measures
