/*
 * Maps a display name to the algorithm it counts for and tells whether a name belongs to the
 * field. Both answers come from linear scans of a constant table of name pairs expanded from the
 * field table, so a new row there is picked up on recompiling.
 */
#include "candidates/EntryAlgorithm.h"

#include <algorithm>
#include <iterator>

namespace candidates {
namespace {

struct NamedCopy {
    std::string_view displayName;
    std::string_view algorithm;
};

// The table's names only: knowing them needs none of the routines.
constexpr NamedCopy kNamedCopies[] = {
#define FIELD_COPY(displayName, symbol, family, form, algorithm, entryOffset) {#displayName, #algorithm},
#include "candidates/FieldTable.def"
};

bool IsAlgorithmName(std::string_view name)
{
    return std::any_of(std::begin(kNamedCopies), std::end(kNamedCopies),
                       [&](const NamedCopy& copy) { return copy.algorithm == name; });
}

bool HasCopySuffix(std::string_view name)
{
    const std::size_t size = name.size();
    // The size test comes first, so size - 2 cannot wrap and a non-empty stem remains: "X_a"
    // passes, "_a" does not.
    return size > 2 && name[size - 2] == '_' && name[size - 1] >= 'a' && name[size - 1] <= 'd';
}

} // namespace

std::string_view AlgorithmOf(std::string_view displayName, bool guest)
{
    // The result is a view into the argument's characters and lives no longer than they do.
    return !guest && HasCopySuffix(displayName) ? displayName.substr(0, displayName.size() - 2) : displayName;
}

std::string_view AlgorithmOf(std::string_view displayName)
{
    return AlgorithmOf(displayName, !IsFieldEntryName(displayName));
}

bool IsFieldEntryName(std::string_view name)
{
    return std::any_of(std::begin(kNamedCopies), std::end(kNamedCopies),
                       [&](const NamedCopy& copy) { return copy.displayName == name; });
}

bool IsFieldName(std::string_view name)
{
    // The last case also claims suffixed names that have no row of their own.
    return IsFieldEntryName(name) || IsAlgorithmName(name) ||
           (HasCopySuffix(name) && IsAlgorithmName(name.substr(0, name.size() - 2)));
}

} // namespace candidates
