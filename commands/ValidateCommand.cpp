#include "commands/ValidateCommand.h"

#include "commands/FailureReporter.h"
#include "registry/CandidateRegistry.h"
#include "report/ReportLines.h"
#include "validation/EntryValidation.h"
#include "validation/ValidationWorkers.h"

#include <utility>
#include <vector>

namespace validation {

void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                        const OutcomeRecorder& record)
{
    ValidateCandidate(window, dialog, generator, registry::CurrentCandidate(), record);
}

void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                       CandidateFunction candidate, const OutcomeRecorder& record)
{
    PresentValidation(
        window, candidate,
        [&](std::optional<SuiteMismatch>& firstMismatch) {
            return SuitePasses(candidate, generator, [&](int testNumber, const char* string1, const char* string2) {
                if (!firstMismatch)
                    firstMismatch = SuiteMismatch{testNumber, string1, string2};
                ReportValidationFailure(candidate, window.ShowErrorDialogCheckBox, dialog, testNumber, string1,
                                        string2);
            });
        },
        record);
}

void PresentValidation(ui::MainWindow& window, CandidateFunction candidate,
                       const std::function<bool(std::optional<SuiteMismatch>& firstMismatch)>& validate,
                       const OutcomeRecorder& record)
{
    window.ValidateButton.caption = ui::kRunningCaption;
    window.ValidationEdit.color = ui::colors::Blue;
    window.Repaint();

    const std::string displayName = window.FunctionSelectionRadioGroup.SelectedItem();
    const char alignmentDigit = registry::AlignmentDigit(candidate);
    std::optional<SuiteMismatch> firstMismatch;
    const bool passed = validate(firstMismatch);

    window.ValidationEdit.color = passed ? ui::colors::Green : ui::colors::Red;
    window.ReportRichEdit.AddLine(report::ValidationLine(displayName, alignmentDigit, passed));
    window.ValidateButton.caption = "Validate";
    if (record) {
        report::ValidationOutcome outcome{displayName, alignmentDigit, passed, std::nullopt, {}, {}};
        if (firstMismatch) {
            outcome.failedTest = firstMismatch->testNumber;
            outcome.firstString = firstMismatch->string1;
            outcome.secondString = firstMismatch->string2;
        }
        record(outcome);
    }
}

namespace {

// finished: the entries whose validation is over, index of them when they run one after another.
void ShowValidateAllProgress(ui::MainWindow& window, int finished, int entryCount)
{
    window.ShowProgress(
        {.command = &window.ValidateAllButton, .fieldEntry = true, .step = finished, .steps = entryCount});
}

// Each entry as RunValidateCommand shows it, the suites run ahead by the
// workers; only this thread touches the window, the dialog and the generator.
void ValidateEntriesOnWorkers(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                              const ValidateAllJobs& jobs, int entryCount, const OutcomeRecorder& record)
{
    std::vector<CandidateFunction> entryFunctions;
    std::vector<std::optional<int>> expectedCosts;
    for (int index = 0; index < entryCount; ++index) {
        entryFunctions.push_back(jobs.entryFunction(index));
        expectedCosts.push_back(jobs.expectedCost ? jobs.expectedCost(index) : std::nullopt);
    }
    ValidationWorkers workers(jobs.workers, std::move(entryFunctions), generator, std::move(expectedCosts),
                              jobs.besideTheWalk);
    for (int index = 0; index < entryCount; ++index) {
        window.FunctionSelectionRadioGroup.SetItemIndex(index);
        // The workers run ahead: how far they are tells the time left better than the walk's place.
        ShowValidateAllProgress(window, workers.FinishedCount(), entryCount);
        const CandidateFunction candidate = registry::CurrentCandidate();
        PresentValidation(window, candidate, [&](std::optional<SuiteMismatch>& firstMismatch) {
            EntryOutcome outcome = workers.Take(index, candidate, generator);
            firstMismatch = outcome.firstMismatch;
            // Validated from this very state, the run drew what the walk would
            // have drawn here.
            generator = outcome.generatorAfter;
            if (window.ShowErrorDialogCheckBox.checked) {
                for (const std::string& message : outcome.failureMessages)
                    dialog.ShowMessage(kFailureDialogTitle, message);
            }
            return outcome.passed;
        }, record);
        window.Repaint();
    }
}

} // namespace

void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                           const std::function<void()>& writeResultFile, const ValidateAllJobs& jobs,
                           const OutcomeRecorder& record)
{
    window.ValidateAllButton.caption = ui::kRunningCaption;
    window.Repaint();
    const int entryCount = static_cast<int>(window.FunctionSelectionRadioGroup.items.size());
    if (jobs.workers > 1) {
        ValidateEntriesOnWorkers(window, dialog, generator, jobs, entryCount, record);
    } else {
        for (int index = 0; index < entryCount; ++index) {
            window.FunctionSelectionRadioGroup.SetItemIndex(index);
            ShowValidateAllProgress(window, index, entryCount);
            RunValidateCommand(window, dialog, generator, record);
            window.Repaint();
        }
    }
    window.ValidateAllButton.caption = "Validate All";
    writeResultFile();
}

} // namespace validation
