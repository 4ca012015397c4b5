#pragma once

#include "results/ContentHash.h"
#include "results/StoredRun.h"
#include "results/Sqlite.h"

#include <cstdint>

namespace results {

// What makes a run the run it is, in two measures, taken line by line so
// that a long run needs no more than its header in memory:
// - Hash: every field but its source, and every line in order; the same
//   file read again gives it.
// - MatchHash: what a run's result file and its JSON file both state (the
//   machine texts but the compiler, the kind, the lines in any order); with
//   the two dates read as one moment it finds the run in its other form.
class RunIdentity {
public:
    explicit RunIdentity(const StoredRun& header);
    void Add(const RunLine& line);
    std::int64_t Hash() const { return hash_.Value(); }
    std::int64_t MatchHash() const;
    std::int64_t LineCount() const { return lines_; }

private:
    ContentHash hash_;
    ContentHash matchHeader_;
    std::uint64_t matchLines_ = 0; // a sum, so that the order of the lines does not count
    std::int64_t lines_ = 0;
};

// Gives every stored run its MatchHash, for a database stored before runs had one.
void StoreMatchHashes(Database& database);

// Stores runs through statements prepared once. A run whose identity is
// already stored is not stored again. The caller holds the transaction.
class RunStore {
public:
    explicit RunStore(Database& database);
    // True when the run was stored, false when it was there already.
    bool Store(const StoredRun& run);
    // Stores the header of a run of the given identity, whose lines follow
    // by Add: false, and nothing stored, when it is stored already, in this
    // form or in the other. A result file's run found again in its JSON
    // file takes the compiler only the JSON file names.
    bool Begin(const StoredRun& header, const RunIdentity& identity);
    // The next line of the run Begin stored.
    void Add(const RunLine& line);

private:
    // The run in its other form: the stored runs of the same MatchHash.
    bool StoredInOtherForm(const StoredRun& run, const RunIdentity& identity);

    Statement insertRun_;
    Statement insertLine_;
    Statement sameMatch_;
    Statement fillCompiler_;
    Database& database_;
    std::int64_t runId_ = 0;
    std::int64_t position_ = 0;
};

} // namespace results
