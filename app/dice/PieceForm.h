#pragma once

#include <cstdint>

namespace zamrit {

// The form of piece, as the index of the form choice: 0 is Dance, anything else Minuet / Trio.
enum class PieceForm : std::int32_t { Dance = 0, MinuetTrio = 1 };

constexpr PieceForm PieceFormFromIndex(std::int32_t index) {
    return index == 0 ? PieceForm::Dance : PieceForm::MinuetTrio;
}

}  // namespace zamrit
