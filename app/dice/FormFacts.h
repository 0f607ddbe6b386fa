#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/dice/PieceForm.h"

namespace zamrit {

// What the game knows of one form of piece: its names, which bars it throws and plays, the
// measure files they come from, and its key, metre and tempo. The dice, the measure order, the
// score, the window and the measure generator all read the form from this one table.
struct FormFacts {
    static constexpr std::size_t kFormCount = 2;
    static constexpr std::size_t kSectionsPerForm = 2;

    // A run of bars played from one set of measure files.
    struct Section {
        std::string_view label;         // over the section in the score
        std::string_view fileTemplate;  // "MN_00_00.dat": the sum goes to 3-4, the bar digits to 6-7
        std::int32_t firstBar = 1;      // where it starts, as the game counts bars (1-32)
        std::int32_t barCount = 0;      // its own bars: thrown once, written once
        std::int32_t firstFileBar = 1;  // the bar digits of its first bar's files
        std::int32_t dice = 2;          // per bar: two (sums 2-12) or one (1-6, the second die 0)
        bool repeated = false;          // played again straight after, on copies of its dice
        std::int32_t keyFifths = 0;     // its key signature: sharps above 0, flats below

        // Its bars as the game counts them: twice its own when it is repeated.
        constexpr std::int32_t PlayedBars() const { return repeated ? 2 * barCount : barCount; }
        constexpr std::int32_t FirstSum() const { return dice; }
        constexpr std::int32_t LastSum() const { return 6 * dice; }
        // The two letters its measure files start with.
        constexpr std::string_view Prefix() const { return fileTemplate.substr(0, 2); }
    };

    PieceForm form = PieceForm::Dance;
    std::string_view name;              // on the command line and in a saved piece's suggested name
    std::string_view choice;            // in the window's form choice
    std::string_view title;             // over the score
    std::int32_t beatsPerBar = 3;       // quarter notes, in every section
    std::int32_t beatsPerMinute = 120;  // quarter notes a minute
    std::array<Section, kSectionsPerForm> sections{};

    // The measures a thrown piece of the form plays.
    std::int32_t PlayedBars() const;

    // The form's entry; Minuet / Trio for a value that names no form, as the form choice takes
    // every index but 0.
    static const FormFacts& Of(PieceForm form);
    // Minuet / Trio, then Dance: the order the measure files are listed and composed in.
    static std::span<const FormFacts, kFormCount> All();
};

}  // namespace zamrit
