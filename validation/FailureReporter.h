#pragma once

#include "candidates/Candidate.h"
#include "ui/Controls.h"
#include "ui/Services.h"

#include <string>

namespace validation {

// The title of the box that shows a failure.
inline constexpr const char* kFailureDialogTitle = "Error";

// "Function failed in Validate<test> String1: <first> String2: <second>".
std::string FailureMessage(int testNumber, const char* string1, const char* string2);

// Calls the candidate once more on the failing pair and drops the result; a
// fault in that call is thrown as platform::HardwareFault.
void RepeatFailingCall(CandidateFunction candidate, const char* string1, const char* string2);

// Called at a test's first mismatch: repeats the failing call once (its
// result is dropped), then shows the failure in a modal "Error" box when
// showErrorDialog is ticked. A fault in the repeated call is thrown as
// platform::HardwareFault and no box is shown.
void ReportValidationFailure(CandidateFunction candidate, const ui::CheckBox& showErrorDialog,
                             ui::MessageDialog& dialog, int testNumber, const char* string1,
                             const char* string2);

} // namespace validation
