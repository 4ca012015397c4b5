#pragma once

#include "results/Rankings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace results {

// The winner of one machine tag: the fastest algorithm that passed
// validation there, as --ranking shows it; on real data where the tag has
// real-data runs, else on Benchmark All's workloads.
struct TagWinner {
    std::string tag;
    std::string displayName; // its fastest copy, e.g. "StrIComp_MEZ_IA32_2_b"
    std::string algorithm;   // e.g. "StrIComp_MEZ_IA32_2"
    // Faster than the runner-up in every run of the tag ("clear"); else "close".
    bool clear = false;
    // Taken from the real-data ranking rather than Benchmark All's.
    bool realData = false;
};

// Every tag's winner in rankings, in tag order (on real data where the tag
// has real-data runs); tags without one are left out. Given carried (which
// routines, by their copy's name, may be written), a winner not carried
// gives way to the fastest carried algorithm that passed validation there,
// "close" (it was not measured against the winner's runner-up).
std::vector<TagWinner> TagWinners(const Rankings& rankings,
                                  const std::function<bool(const std::string&)>& carried = {});

} // namespace results
