#include "commands/FailureReporter.h"

#include "validation/SuiteFailure.h"

namespace validation {

void ReportValidationFailure(CandidateFunction candidate, const ui::CheckBox& showErrorDialog,
                             ui::MessageDialog& dialog, int testNumber, const char* string1,
                             const char* string2)
{
    RepeatFailingCall(candidate, string1, string2);
    if (showErrorDialog.checked)
        dialog.ShowMessage(kFailureDialogTitle, FailureMessage(testNumber, string1, string2));
}

} // namespace validation
