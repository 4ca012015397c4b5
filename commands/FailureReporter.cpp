/*
 * Replays a mismatching call, then optionally shows the failure.
 */
#include "commands/FailureReporter.h"

#include "validation/SuiteFailure.h"

namespace validation {

void ReportValidationFailure(CandidateFunction candidate, const ui::CheckBox& showErrorDialog,
                             ui::MessageDialog& dialog, const Mismatch& mismatch)
{
    // Runs whether or not the box is ticked, and before the modal dialog.
    RepeatFailingCall(candidate, mismatch);
    if (showErrorDialog.checked)
        dialog.ShowMessage(kFailureDialogTitle, FailureMessage(mismatch));
}

} // namespace validation
