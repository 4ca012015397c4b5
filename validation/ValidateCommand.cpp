/*
 * Validates one candidate, or each entry of the selection list in turn, and shows progress and
 * outcome in the main window. Both ways meet in PresentValidation, which sets the running look,
 * calls the function that does the work and adds the report line. The generator is shared state: a
 * run starts from the seed the run before it left, so entries must be presented in list order.
 * With more than one worker the suites run ahead on other threads, while this thread still
 * presents them one by one.
 */
#include "validation/ValidateCommand.h"

#include "registry/CandidateRegistry.h"
#include "report/ReportLines.h"
#include "validation/EntryValidation.h"
#include "validation/FailureReporter.h"
#include "validation/ValidationWorkers.h"

#include <utility>
#include <vector>

namespace validation {

void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator)
{
    ValidateCandidate(window, dialog, generator, registry::CurrentCandidate());
}

void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                       CandidateFunction candidate)
{
    // Capturing by reference holds because PresentValidation calls validate before it returns.
    PresentValidation(window, candidate, [&] {
        return SuitePasses(candidate, generator, [&](int testNumber, const char* string1, const char* string2) {
            ReportValidationFailure(candidate, window.ShowErrorDialogCheckBox, dialog, testNumber, string1, string2);
        });
    });
}

void PresentValidation(ui::MainWindow& window, CandidateFunction candidate, const std::function<bool()>& validate)
{
    window.ValidateButton.caption = ui::kRunningCaption;
    window.ValidationEdit.color = ui::colors::Blue;
    // The run below blocks this thread, so the running look has to be drawn first.
    window.Repaint();

    // Copied before the run, so that the report line names the selection the run began with.
    const std::string displayName = window.FunctionSelectionRadioGroup.SelectedItem();
    const char alignmentDigit = registry::AlignmentDigit(candidate);
    const bool passed = validate();

    window.ValidationEdit.color = passed ? ui::colors::Green : ui::colors::Red;
    window.ReportRichEdit.AddLine(report::ValidationLine(displayName, alignmentDigit, passed));
    window.ValidateButton.caption = "Validate";
}

namespace {

void ShowValidateAllProgress(ui::MainWindow& window, int index, int entryCount)
{
    // The step is the number of entries already finished: 0 of 5 while the first of five runs.
    window.ShowProgress({.command = &window.ValidateAllButton, .fieldEntry = true, .step = index, .steps = entryCount});
}

// Each entry as RunValidateCommand shows it, the suites run ahead by the
// workers; only this thread touches the window, the dialog and the generator.
void ValidateEntriesOnWorkers(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                              const ValidateAllJobs& jobs, int entryCount)
{
    std::vector<CandidateFunction> entryFunctions;
    for (int index = 0; index < entryCount; ++index)
        entryFunctions.push_back(jobs.entryFunction(index));
    // The functions are in list order, so an index means the same entry here and in Take. Each
    // later start state assumes that the entries before it pass.
    ValidationWorkers workers(jobs.workers, std::move(entryFunctions), generator);
    for (int index = 0; index < entryCount; ++index) {
        window.FunctionSelectionRadioGroup.SetItemIndex(index);
        ShowValidateAllProgress(window, index, entryCount);
        const CandidateFunction candidate = registry::CurrentCandidate();
        PresentValidation(window, candidate, [&] {
            // Take plans the entry again when the candidate or the seed differs from its plan, as
            // after an entry that failed early and drew less, then waits for the result.
            EntryOutcome outcome = workers.Take(index, candidate, generator);
            // Validated from this very state, the run drew what the walk would
            // have drawn here.
            generator = outcome.generatorAfter;
            if (window.ShowErrorDialogCheckBox.checked) {
                for (const std::string& message : outcome.failureMessages)
                    dialog.ShowMessage(kFailureDialogTitle, message);
            }
            return outcome.passed;
        });
        window.Repaint();
    }
}

} // namespace

void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                           const std::function<void()>& writeResultFile, const ValidateAllJobs& jobs)
{
    window.ValidateAllButton.caption = ui::kRunningCaption;
    window.Repaint();
    const int entryCount = static_cast<int>(window.FunctionSelectionRadioGroup.items.size());
    if (jobs.workers > 1) {
        ValidateEntriesOnWorkers(window, dialog, generator, jobs, entryCount);
    } else {
        for (int index = 0; index < entryCount; ++index) {
            window.FunctionSelectionRadioGroup.SetItemIndex(index);
            ShowValidateAllProgress(window, index, entryCount);
            RunValidateCommand(window, dialog, generator);
            window.Repaint();
        }
    }
    window.ValidateAllButton.caption = "Validate All";
    // Called once after the last entry, whether or not entries failed.
    writeResultFile();
}

} // namespace validation
