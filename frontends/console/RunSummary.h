#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace console {

// What a walk over the field came to, as the console's last words after it:
// the answer the run was made for, where its result file is, and how to
// read the figures.

// Benchmark All: the five fastest entries with their totals and their ratio
// to the reference's total, and the failed runs' count.
void PrintBenchmarkSummary(const std::vector<std::string>& lines, const std::string& resultFile,
                           char decimalSeparator, std::ostream& err);

// Validate All: how many entries passed and failed, and which failed.
void PrintValidationSummary(const std::vector<std::string>& lines, const std::string& resultFile, std::ostream& err);

} // namespace console
