#pragma once

#include <cstdint>
#include <optional>

namespace zamrit::score {

// The written value of a note or rest: log 0 a whole, 1 a half, ... 6 a 64th, and its dots.
struct NoteValue {
    std::int32_t log = 0;
    std::int32_t dots = 0;

    // The single value that lasts `ticks` (96 to the quarter), plain or once dotted; none for
    // a length no single note writes.
    static std::optional<NoteValue> Of(std::int32_t ticks);
};

}  // namespace zamrit::score
