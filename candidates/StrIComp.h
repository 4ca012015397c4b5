#pragma once

#include "candidates/Candidate.h"

// The reference routine: the difference of the first folded byte pair that
// differs, or 0 ("a" against "c" gives -2, "b" against "" gives 66).
extern "C" std::int32_t StrIComp(const char* first, const char* second);
