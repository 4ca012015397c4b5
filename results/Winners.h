#pragma once

#include "results/Rankings.h"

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

// Every tag's winner in rankings, in tag order; tags without one are left out.
std::vector<TagWinner> TagWinners(const Rankings& rankings);

} // namespace results
