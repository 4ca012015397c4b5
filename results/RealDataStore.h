#pragma once

#include "report/MachineDescription.h"
#include "report/RealDataRun.h"
#include "results/Rankings.h"
#include "results/Sqlite.h"

#include <string>
#include <vector>

namespace results {

// Where and when a real-data run was measured: the machine as the run's
// other records describe it (the store keeps its tag, processor, operating
// system and program version), and the run's date.
struct RealDataOrigin {
    report::MachineDescription machine;
    std::string date;
};

// Stores the run's figures (outside rows left out, as they rank nowhere) in
// one transaction. True when stored, false when the same run was there.
bool StoreRealDataRun(Database& database, const RealDataOrigin& origin, const report::RealDataRun& run);

// The same inside the caller's transaction.
bool StoreRealDataRunInTransaction(Database& database, const RealDataOrigin& origin, const report::RealDataRun& run);

// One stored real-data run: where and when it was measured, and its figures
// (each cell's median and quartiles, no repetitions) with its rows and
// workloads in name order, as the database keeps them.
struct StoredRealDataRun {
    RealDataOrigin origin;
    report::RealDataRun run;
};

// Every stored real-data run, by machine tag in name order, then in the order stored.
std::vector<StoredRealDataRun> ReadRealDataRuns(const Database& database);

// The runs' medians grouped by machine tag, for the rankings.
std::vector<TagRealData> TagRealDataOf(const std::vector<StoredRealDataRun>& runs);

} // namespace results
