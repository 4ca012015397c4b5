/*
 * Keeps one process-wide table of routines and remembers which one is selected. The fixed field
 * fills the front of the table on first use and appended entries follow it, so fixed indices never
 * shift. The selection is an index and a function pointer that always change together. Nothing
 * here takes a lock, so callers have to keep changes apart from reads on other threads.
 */
#include "registry/CandidateRegistry.h"

#include "candidates/FieldTable.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace registry {
namespace {

// The fixed field's rows, then the appended ones, whose names live in
// `appendedNames` (a deque keeps each name in place as more are added).
struct Field {
    Field()
    {
        for (const candidates::FieldCopy& copy : candidates::FieldCopies())
            entries.push_back({copy.displayName, copy.function});
    }

    std::vector<Entry> entries;
    std::deque<std::string> appendedNames;
};

Field& TheField()
{
    static Field field;
    return field;
}

CandidateFunction current = nullptr;
int currentIndex = -1;

// What an entry whose routine runs elsewhere has for a function: a call
// here would be a fault, never a verdict.
[[noreturn]] std::int32_t RoutineElsewhere(const char*, const char*)
{
    __builtin_trap();
}

} // namespace

std::span<const Entry> Entries()
{
    return TheField().entries;
}

int EntryCount()
{
    return static_cast<int>(TheField().entries.size());
}

int FixedEntryCount()
{
    return static_cast<int>(candidates::FieldCopies().size());
}

std::optional<int> ExpectedValidationCost(int index)
{
    // Only the fixed entries line up one to one with FieldCopies(): with 10 copies, index 9 has a
    // cost and index 10 gives nullopt.
    if (index < 0 || index >= FixedEntryCount())
        return std::nullopt;
    return candidates::FieldCopies()[static_cast<std::size_t>(index)].algorithm.validationCost;
}

int AppendEntry(std::string_view displayName, CandidateFunction function, bool isGuest)
{
    if (function == nullptr)
        throw std::invalid_argument("An appended entry needs a function");
    Field& field = TheField();
    // The entry points at this copy, since displayName may lack a terminating null or end its life
    // after the call.
    const std::string& name = field.appendedNames.emplace_back(displayName);
    field.entries.push_back({name.c_str(), function, isGuest});
    return static_cast<int>(field.entries.size()) - 1;
}

int AppendApartEntry(std::string_view displayName, char alignmentDigit)
{
    const int index = AppendEntry(displayName, &RoutineElsewhere, true);
    // The entry just appended is the last one, so back() is the entry at index.
    TheField().entries.back().apartDigit = alignmentDigit;
    return index;
}

void RemoveAppendedEntries()
{
    Field& field = TheField();
    // Entries go before the names they point into, so none is left with a dangling name.
    field.entries.resize(candidates::FieldCopies().size());
    field.appendedNames.clear();
    if (currentIndex >= FixedEntryCount()) {
        current = nullptr;
        currentIndex = -1;
    }
}

CandidateFunction CurrentCandidate()
{
    return current;
}

int CurrentIndex()
{
    return currentIndex;
}

void SelectCandidate(int index)
{
    if (index < 0 || index >= EntryCount())
        throw std::runtime_error("Invalid Function Number");
    current = Entries()[static_cast<std::size_t>(index)].function;
    currentIndex = index;
}

char AlignmentDigit(CandidateFunction function)
{
    const auto address = reinterpret_cast<std::uintptr_t>(function);
    // The low four bits pick the digit: an address ending in 0x3C gives 12, hence 'C'.
    return "0123456789ABCDEF"[address & 0xF];
}

char AlignmentDigit(const Entry& entry)
{
    return entry.apartDigit != '\0' ? entry.apartDigit : AlignmentDigit(entry.function);
}

char CurrentAlignmentDigit()
{
    // With nothing selected there is no entry to ask, so the null function's address is used.
    if (currentIndex < 0)
        return AlignmentDigit(current);
    return AlignmentDigit(Entries()[static_cast<std::size_t>(currentIndex)]);
}

} // namespace registry
