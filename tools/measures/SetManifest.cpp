/*
 * Builds a set's manifest as JSON text by hand. Json writes the set's name, title and description,
 * then one object per part; each part takes its form from FormFacts by its index, its section from
 * PartGraph, its key name from KeyName and its instrument list from InstrumentNames. Every string
 * value passes through Quoted.
 */
#include "tools/measures/SetManifest.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/dice/FormFacts.h"
#include "tools/measures/PartGraph.h"

namespace zamrit::measures {
namespace {

// A JSON string of plain text.
std::string Quoted(std::string_view text) {
    // Only a double quote or a backslash gets a backslash put before it; every other byte is
    // copied as it is.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Names each program of the style once, in first-seen order, so three piano channels give
// ["Piano"]-style single entries. Where gm::NameOf gives an empty name, the program is shown
// counted from 1, so program 0 becomes "Program 1".
std::string InstrumentNames(const MeasureStyle& style) {
    std::vector<std::string> names;
    for (const std::uint8_t program : style.programs) {
        const std::string_view known = gm::NameOf(program);
        std::string name = known.empty() ? "Program " + std::to_string(program + 1) : std::string(known);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
    return "[" + list + "]";
}

}  // namespace

std::string SetManifest::KeyName(const MeasureStyle& style) {
    // Tonics by key signature, from seven flats to seven sharps.
    constexpr std::array<std::string_view, 15> kMajor{"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                                      "G",  "D",  "A",  "E",  "B",  "F#", "C#"};
    // Both tables run from seven flats at index 0 to seven sharps at index 14; each minor tonic
    // lies a minor third below the major one at the same index.
    constexpr std::array<std::string_view, 15> kMinor{"Ab", "Eb", "Bb", "F",  "C",  "G",  "D", "A",
                                                      "E",  "B",  "F#", "C#", "G#", "D#", "A#"};
    // The key signature is clamped to -7..7 and shifted by 7 to index the tables: -3 flats gives
    // index 4, so "Eb major" or "C minor".
    const auto index = static_cast<std::size_t>(std::clamp(style.keyFifths, -7, 7) + 7);
    return style.mode == Mode::Minor ? std::string(kMinor[index]) + " minor" : std::string(kMajor[index]) + " major";
}

std::string SetManifest::Json(const SetPlan& set) {
    std::string json = "{\"name\": " + Quoted(set.name) + ", \"title\": " + Quoted(set.title) +
                       ", \"description\": " + Quoted(set.description) + ",\n \"parts\": [";
    for (std::size_t part = 0; part < set.parts.size(); ++part) {
        const MeasureStyle& style = set.parts[part];
        // Parts share a form in groups of FormFacts::kSectionsPerForm, so integer division of the
        // part index picks the form's entry.
        const FormFacts& form = FormFacts::All()[part / FormFacts::kSectionsPerForm];
        const FormFacts::Section& section = PartGraph::SectionOf(part);
        // The first part is preceded by a space and each later one by a comma, a newline and an
        // indent; the metre is written as the form's beats per bar over 4.
        json += std::string(part == 0 ? " " : ",\n            ") + "{\"files\": " + Quoted(style.prefix) +
                ", \"form\": " + Quoted(form.name) + ", \"section\": " + Quoted(section.label) +
                ", \"key\": " + Quoted(KeyName(style)) + ", \"keyFifths\": " + std::to_string(style.keyFifths) +
                ", \"metre\": " + Quoted(std::to_string(form.beatsPerBar) + "/4") +
                ", \"tempo\": " + std::to_string(form.beatsPerMinute) + ", \"instruments\": " + InstrumentNames(style) +
                ", \"description\": " + Quoted(style.description) + "}";
    }
    // Closes the parts array and the outer object, and ends the text with a newline.
    return json + "]}\n";
}

}  // namespace zamrit::measures
