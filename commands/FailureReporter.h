#pragma once

#include "candidates/Candidate.h"
#include "ui/Controls.h"
#include "ui/Services.h"
#include "validation/ValidationSuite.h"

namespace commands {

// The title of the box that shows a failure.
inline constexpr const char* kFailureDialogTitle = "Error";

// Called at a first mismatch: repeats the failing call once (its result is
// dropped), then shows the failure in a modal "Error" box when
// showErrorDialog is ticked. A fault in the repeated call is thrown as
// platform::HardwareFault and no box is shown.
void ReportValidationFailure(CandidateFunction candidate, const ui::CheckBox& showErrorDialog,
                             ui::MessageDialog& dialog, const validation::Mismatch& mismatch);

} // namespace commands
