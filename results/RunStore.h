#pragma once

#include "results/ContentHash.h"
#include "results/StoredRun.h"
#include "results/Sqlite.h"

#include <cstdint>

namespace results {

// What makes a run the run it is: every field but its source, and every
// line. Taken line by line, so a long run needs no more than its header in
// memory.
class RunIdentity {
public:
    explicit RunIdentity(const StoredRun& header);
    void Add(const RunLine& line);
    std::int64_t Hash() const { return hash_.Value(); }
    std::int64_t LineCount() const { return lines_; }

private:
    ContentHash hash_;
    std::int64_t lines_ = 0;
};

// Stores runs through statements prepared once. A run whose identity is
// already stored is not stored again. The caller holds the transaction.
class RunStore {
public:
    explicit RunStore(Database& database);
    // True when the run was stored, false when it was there already.
    bool Store(const StoredRun& run);
    // Stores the header of a run of the given identity, whose lines follow
    // by Add: false, and nothing stored, when it is stored already.
    bool Begin(const StoredRun& header, const RunIdentity& identity);
    // The next line of the run Begin stored.
    void Add(const RunLine& line);

private:
    Statement insertRun_;
    Statement insertLine_;
    Database& database_;
    std::int64_t runId_ = 0;
    std::int64_t position_ = 0;
};

} // namespace results
