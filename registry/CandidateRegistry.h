#pragma once

#include "candidates/Candidate.h"

#include <span>
#include <string>

namespace registry {

struct Entry {
    const char* displayName;
    CandidateFunction function;
};

// The fixed field in index order.
std::span<const Entry> FieldEntries();
// The list's entries: the field, then the guests (GuestEntries.h) in order.
std::span<const Entry> Entries();
int EntryCount();

// The current candidate: unset until the first selection, then always the
// function of the selected entry.
CandidateFunction CurrentCandidate();

// Makes entry index's function the current candidate. Throws
// std::runtime_error("Invalid Function Number") for an index outside the
// table and leaves the current candidate unchanged.
void SelectCandidate(int index);

// The last upper-case hexadecimal digit of the function's entry address.
char AlignmentDigit(CandidateFunction function);

} // namespace registry
