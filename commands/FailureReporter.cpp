/*
 * Repeats the failing call before looking at the check box, so the repeat happens even when no
 * message is wanted.
 */
#include "commands/FailureReporter.h"

#include "validation/SuiteFailure.h"

namespace commands {

void ReportValidationFailure(CandidateFunction candidate, const ui::CheckBox& showErrorDialog,
                             ui::MessageDialog& dialog, const validation::Mismatch& mismatch)
{
    validation::RepeatFailingCall(candidate, mismatch);
    if (showErrorDialog.checked)
        dialog.ShowMessage(kFailureDialogTitle, validation::FailureMessage(mismatch));
}

} // namespace commands
