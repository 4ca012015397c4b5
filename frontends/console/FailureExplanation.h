#pragma once

#include "validation/EntryValidation.h"

#include <iosfwd>
#include <string>

namespace console {

// One line on what a failed validation found, after the entry's name: what
// was expected and what came back, and where the two strings first differ
// ("StrIComp_x: expected a positive result, got -5; the strings first differ
// at offset 92: \x5C against \x44"), the fault that ended it and where, or
// the byte an argument had changed; every byte of a string as \xHH.
std::string FailureExplanation(const std::string& displayName, const validation::EntryOutcome& outcome);

// Writes on err, for an entry whose validation failed, the failure boxes'
// texts unless they were shown (boxesShown) and then the explanation; for
// one that failed only beside other entries, a note that it may not be safe
// for threads.
void PrintValidationFailure(const std::string& displayName, const validation::EntryOutcome& outcome,
                            bool boxesShown, std::ostream& err);

} // namespace console
