#pragma once

#include "results/Rankings.h"
#include "results/Sqlite.h"

#include <string>
#include <vector>

namespace results {

// Every stored run, grouped by machine tag in the tags' order: what the rankings are computed from.
std::vector<TagRuns> ReadTagRuns(const Database& database);

// A machine tag and the machines behind it, as the runs describe them.
struct TagMachine {
    std::string tag;
    std::string processor;
    std::string operatingSystem;
    std::size_t runs = 0;
};

// Each tag's distinct processor and operating-system texts, in tag order.
std::vector<TagMachine> ReadTagMachines(const Database& database);

} // namespace results
