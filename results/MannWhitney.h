#pragma once

#include <span>

namespace results {

// The two-sided p-value of the Mann-Whitney U test that samples a and b come
// from one distribution, as Google Benchmark's compare.py reports it: exact
// for samples without ties of up to 50 values each, else the normal
// approximation with tie and continuity correction. 1 when either is empty.
double MannWhitneyPValue(std::span<const double> a, std::span<const double> b);

} // namespace results
