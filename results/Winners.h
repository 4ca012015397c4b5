#pragma once

#include "library/Winner.h"
#include "results/Rankings.h"

#include <functional>
#include <string_view>
#include <vector>

namespace results {

// The winner of one machine tag: the fastest algorithm that passed
// validation there, as --ranking shows it; on real data where the tag has
// real-data runs, else on Benchmark All's workloads. Its texts point into
// the rankings it was taken from.
struct TagWinner {
    library::Winner winner; // its fastest copy, e.g. "StrIComp_MEZ_IA32_2_b"
    std::string_view algorithm; // e.g. "StrIComp_MEZ_IA32_2"
    // Taken from the real-data ranking rather than Benchmark All's.
    bool realData = false;
};

// Every tag's winner in rankings, in tag order (on real data where the tag
// has real-data runs); tags without one are left out. Given carried (which
// routines, by their copy's name, may be written), a winner not carried
// gives way to the fastest carried algorithm that passed validation there,
// "close" (it was not measured against the winner's runner-up).
std::vector<TagWinner> TagWinners(const Rankings& rankings, const std::function<bool(std::string_view)>& carried = {});
// The winners point into the rankings, which must outlive them.
std::vector<TagWinner> TagWinners(const Rankings&& rankings, const std::function<bool(std::string_view)>& carried = {}) =
    delete;

} // namespace results
