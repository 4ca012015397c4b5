#pragma once

#include "results/Rankings.h"

#include <functional>
#include <string>
#include <vector>

namespace results {

// The winner of one machine tag: the fastest algorithm that passed
// validation there, as --ranking shows it.
struct TagWinner {
    std::string tag;
    std::string displayName; // its fastest copy, e.g. "StrIComp_MEZ_IA32_2_b"
    std::string algorithm;   // e.g. "StrIComp_MEZ_IA32_2"
    // Faster than the runner-up in every run of the tag ("clear"); else "close".
    bool clear = false;
};

// Every tag's winner in rankings, in tag order; tags without one are left out.
std::vector<TagWinner> TagWinners(const Rankings& rankings);

// The same among the algorithms carried (by their fastest copy's name):
// where the winner is not, the fastest carried algorithm that passed
// validation there, "close" (it was not measured against the winner's
// runner-up).
std::vector<TagWinner> TagWinners(const Rankings& rankings, const std::function<bool(const std::string&)>& carried);

} // namespace results
