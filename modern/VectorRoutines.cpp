/*
 * Maps a function pointer back to its row in the family's table by linear search.
 */
#include "modern/VectorRoutines.h"

#include <algorithm>

namespace modern {

const VectorRoutine* FindVectorRoutine(CandidateFunction function)
{
    const auto found = std::find_if(std::begin(kVectorRoutines), std::end(kVectorRoutines),
                                    [&](const VectorRoutine& routine) { return routine.function == function; });
    // Null for a function outside the table; otherwise the row itself, which has static lifetime.
    return found == std::end(kVectorRoutines) ? nullptr : found;
}

} // namespace modern
