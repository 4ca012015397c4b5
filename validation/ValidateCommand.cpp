#include "validation/ValidateCommand.h"

#include "platform/FaultGuard.h"
#include "report/ReportLines.h"
#include "registry/CandidateRegistry.h"
#include "validation/FailureReporter.h"
#include "validation/ValidationSuite.h"

namespace validation {

void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator)
{
    ValidateCandidate(window, dialog, generator, registry::CurrentCandidate());
}

void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                       CandidateFunction candidate)
{
    window.ValidateButton.caption = ui::kRunningCaption;
    window.ValidationEdit.color = ui::colors::Blue;
    window.Repaint();

    const std::string displayName = window.FunctionSelectionRadioGroup.SelectedItem();
    const char alignmentDigit = registry::AlignmentDigit(candidate);

    bool passed = false;
    try {
        // Built outside the guard: a fault abandons the guarded body without
        // running destructors, and the suite owns the growing strings.
        ValidationSuite suite(candidate, generator, [&](int testNumber, const char* string1, const char* string2) {
            ReportValidationFailure(candidate, window.ShowErrorDialogCheckBox, dialog, testNumber, string1, string2);
        });
        platform::RunUnderFaultGuard([&] { passed = suite.Run(); });
    } catch (...) {
        passed = false;
    }

    window.ValidationEdit.color = passed ? ui::colors::Green : ui::colors::Red;
    window.ReportRichEdit.AddLine(report::ValidationLine(displayName, alignmentDigit, passed));
    window.ValidateButton.caption = "Validate";
}

void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                           const std::function<void()>& writeResultFile)
{
    window.ValidateAllButton.caption = ui::kRunningCaption;
    window.Repaint();
    const int entryCount = static_cast<int>(window.FunctionSelectionRadioGroup.items.size());
    for (int index = 0; index < entryCount; ++index) {
        window.FunctionSelectionRadioGroup.SetItemIndex(index);
        RunValidateCommand(window, dialog, generator);
        window.Repaint();
    }
    window.ValidateAllButton.caption = "Validate All";
    writeResultFile();
}

} // namespace validation
