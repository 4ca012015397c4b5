#include "library/SourceTreeWinners.h"

#include "candidates/FieldTable.h"
#include "modern/VectorRoutines.h"

#include <iterator>

namespace library {
namespace {

constexpr bool KnownToTheLibrary(std::string_view name)
{
    for (const candidates::FieldCopy& copy : candidates::FieldCopies())
        if (name == copy.displayName || name == copy.algorithm.name)
            return true;
    for (const modern::VectorRoutine& vector : modern::VectorRoutines())
        if (name == vector.name)
            return true;
    return false;
}

// A routine the library does not hold stops the build rather than falling back unseen.
#define WINNER_ROW(tag, routine, verdict) \
    static_assert(KnownToTheLibrary(routine), "the winners table names a routine the library does not hold: " routine);
#include "WinnersTableRows.inc"
#undef WINNER_ROW

#define WINNER_clear true
#define WINNER_close false
// The rows the build generated from the table, and an empty one that ends them.
constexpr Winner kRows[] = {
#define WINNER_ROW(tag, routine, verdict) {tag, routine, WINNER_##verdict},
#include "WinnersTableRows.inc"
#undef WINNER_ROW
    {},
};
#undef WINNER_clear
#undef WINNER_close

} // namespace

std::span<const Winner> SourceTreeWinners()
{
    return {kRows, std::size(kRows) - 1};
}

} // namespace library
