#pragma once

#include "results/Rankings.h"
#include "results/Sqlite.h"

#include <string>
#include <string_view>
#include <vector>

namespace results {

// Every stored run, grouped by machine tag in the tags' order: what the rankings are computed from.
std::vector<TagRuns> ReadTagRuns(const Database& database);

// A machine tag and the machines behind it, as the runs describe them.
struct TagMachine {
    std::string tag;
    // The processor's name, without the clock rate each run measured.
    std::string processor;
    std::string operatingSystem;
    std::size_t benchmarkRuns = 0;
    std::size_t validationRuns = 0;
    // Of the tag's run stored last.
    std::string lastRunDate;
    std::string lastProgramVersion;
};

// Each tag's distinct processors and operating systems, in tag order.
std::vector<TagMachine> ReadTagMachines(const Database& database);

// A processor text without the clock rate a run measured: "X, 2994.4 MHz" is "X".
std::string ProcessorName(std::string_view processor);

} // namespace results
