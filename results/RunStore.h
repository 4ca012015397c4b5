#pragma once

#include "results/RunRecord.h"
#include "results/Sqlite.h"

namespace results {

// Stores runs through statements prepared once. A run whose content (every
// field but its source, and every line) is already stored is not stored
// again. The caller holds the transaction.
class RunStore {
public:
    explicit RunStore(Database& database);
    // True when the run was stored, false when it was there already.
    bool Store(const RunRecord& run);

private:
    Statement insertRun_;
    Statement insertLine_;
    Database& database_;
};

} // namespace results
