/*
 * Turns a course of loudness levels into dynamic marks and hairpins. Level gives decibels from
 * volume and velocity, and StepOf maps a level to one of six named steps. Reader carries the level
 * and step across sections. Runs of changes in one direction, each within a bar of the last,
 * become a hairpin when they span kLeastHairpinDb. Any other change counts only when it passes a
 * step edge by kHysteresisDb.
 */
#include "score/DynamicMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zamrit::score {
namespace {

// The index is the step: 0 loudest, 5 softest.
constexpr std::array<const char*, 6> kNames{"ff", "f", "mf", "mp", "p", "pp"};

// The lowest level of each step but the softest: ff, f, mf, mp, p.
constexpr double LowerEdge(std::size_t step) {
    // Edge 0 is kLoudestStepDb, and each following edge lies kStepDb lower.
    return DynamicMarks::kLoudestStepDb - DynamicMarks::kStepDb * static_cast<double>(step);
}

std::size_t StepOf(double level) {
    std::size_t step = 0;
    while (step + 1 < kNames.size() && level < LowerEdge(step)) ++step;
    return step;
}

// A point where the level changes: when, to what, and whether up or down.
struct Change {
    std::int64_t tick;
    double before;
    double level;
    int direction;  // +1 louder, -1 softer
};

class Reader {
public:
    // level_ and step_ survive from section to section, so only the first point of all gets the
    // opening mark.
    std::vector<PlacedMark> Read(std::span<const SectionCourse> sections) {
        for (const SectionCourse& section : sections) ReadSection(section);
        // Only the opening mark: the level stays in its step, and the score says nothing.
        if (marks_.size() <= 1) return {};
        return std::move(marks_);
    }

private:
    void ReadSection(const SectionCourse& section) {
        std::vector<Change> changes;
        for (const CoursePoint& point : section.points) {
            if (!level_) {
                level_ = point.value;
                step_ = StepOf(point.value);
                marks_.push_back({point.tick, Mark::Kind::Dynamic, kNames[step_]});
                continue;
            }
            if (point.value == *level_) continue;
            changes.push_back({point.tick, *level_, point.value, point.value > *level_ ? 1 : -1});
            level_ = point.value;
        }
        // The tick from which the level has held, which no hairpin may start before.
        std::int64_t heldSince = section.firstTick;
        for (std::size_t first = 0; first < changes.size();) {
            std::size_t last = first;
            // A group grows while the direction holds and each change comes at most barTicks after
            // the previous one.
            while (last + 1 < changes.size() && changes[last + 1].direction == changes[first].direction &&
                   changes[last + 1].tick - changes[last].tick <= section.barTicks) {
                ++last;
            }
            // A hairpin needs two or more changes, and its size is measured from the level before
            // the first to the level after the last.
            if (last > first &&
                std::abs(changes[last].level - changes[first].before) >= DynamicMarks::kLeastHairpinDb) {
                const std::int64_t interval = changes[first + 1].tick - changes[first].tick;
                // It starts one change-interval early: changes at 960 and 1440 start it at 480,
                // unless heldSince is later.
                const std::int64_t start = std::max(heldSince, changes[first].tick - interval);
                marks_.push_back(
                    {start, changes[first].direction > 0 ? Mark::Kind::Crescendo : Mark::Kind::Diminuendo, ""});
                marks_.push_back({changes[last].tick, Mark::Kind::HairpinEnd, ""});
                // Only the group's final level may add a dynamic mark, at the hairpin's end.
                Settle(changes[last]);
            } else {
                for (std::size_t c = first; c <= last; ++c) Settle(changes[c]);
            }
            heldSince = changes[last].tick;
            first = last + 1;
        }
    }

    // A level reached: a new mark where it lies past the edge of the step in effect by the
    // hysteresis.
    void Settle(const Change& change) {
        const std::size_t step = StepOf(change.level);
        if (step == step_) return;
        const bool louder = step < step_;
        // Louder needs the level to reach the edge above the current step plus the hysteresis;
        // softer needs it to fall below the current step's own edge minus it. A jump of several
        // steps is tested against that nearest edge.
        const bool past = louder ? change.level >= LowerEdge(step_ - 1) + DynamicMarks::kHysteresisDb
                                 : change.level < LowerEdge(step_) - DynamicMarks::kHysteresisDb;
        if (!past) return;
        step_ = step;
        marks_.push_back({change.tick, Mark::Kind::Dynamic, kNames[step_]});
    }

    std::vector<PlacedMark> marks_;
    std::optional<double> level_;
    std::size_t step_ = 0;
};

}  // namespace

double DynamicMarks::Level(std::int32_t volume, std::int32_t velocity) {
    // Clamping keeps log10 off zero. 127 and 127 give 0 dB; volume 127 with velocity 64 gives
    // 40·log10(64/127) ≈ −11.9 dB.
    const auto part = [](std::int32_t value) { return std::clamp(value, 1, 127) / 127.0; };
    return 40.0 * std::log10(part(volume)) + 40.0 * std::log10(part(velocity));
}

std::string DynamicMarks::Name(double level) { return kNames[StepOf(level)]; }

// A fresh Reader per call, so nothing carries between calls.
std::vector<PlacedMark> DynamicMarks::Find(std::span<const SectionCourse> sections) { return Reader().Read(sections); }

}  // namespace zamrit::score
