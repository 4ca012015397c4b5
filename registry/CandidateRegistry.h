#pragma once

#include "candidates/Candidate.h"

#include <optional>
#include <span>
#include <string_view>

namespace registry {

struct Entry {
    const char* displayName;
    CandidateFunction function;
    // A guest is an algorithm of its own with no alignment copies; the fixed
    // field holds none.
    bool isGuest = false;
    // For a routine that runs in a process of its own: its alignment digit,
    // as that process found it (its function here is a stand-in that must
    // never be called); '\0' for every other entry.
    char apartDigit = '\0';
};

// Every entry in index order: the fixed field, then the appended entries.
// Appending or removing entries invalidates spans and references taken
// before; append before anything reads the field from another thread.
std::span<const Entry> Entries();
int EntryCount();

// The size of the fixed field. Indices 0 to FixedEntryCount() - 1 are the
// fixed field whatever is appended after it.
int FixedEntryCount();

// Entry index's expected validation time relative to the other entries'
// (the reference's is 100): its algorithm's cost in the field table; none for
// an appended entry, whose cost is unknown, or an index outside the table.
std::optional<int> ExpectedValidationCost(int index);

// Appends an entry after the fixed field and every entry appended before,
// and returns its index. The registry keeps its own copy of the name.
// Throws std::invalid_argument for a null function.
int AppendEntry(std::string_view displayName, CandidateFunction function, bool isGuest);

// Appends a guest whose routine runs in a process of its own, with the
// alignment digit its address has there, and returns its index.
int AppendApartEntry(std::string_view displayName, char alignmentDigit);

// Removes every appended entry; the fixed field stays. When the current
// candidate was an appended entry, it is unset again.
void RemoveAppendedEntries();

// The current candidate: unset until the first selection, then always the
// function of the selected entry.
CandidateFunction CurrentCandidate();
// The selected entry's index; -1 until the first selection.
int CurrentIndex();

// Makes entry index's function the current candidate. Throws
// std::runtime_error("Invalid Function Number") for an index outside the
// table and leaves the current candidate unchanged.
void SelectCandidate(int index);

// The last upper-case hexadecimal digit of the function's entry address.
char AlignmentDigit(CandidateFunction function);
// The entry's: its function's, or the one its own process found.
char AlignmentDigit(const Entry& entry);
// The selected entry's (the current candidate's).
char CurrentAlignmentDigit();

} // namespace registry
