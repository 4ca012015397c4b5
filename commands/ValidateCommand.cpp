#include "commands/ValidateCommand.h"

#include "commands/FailureReporter.h"
#include "guests/GuestProcess.h"
#include "platform/RoutineExit.h"
#include "registry/CandidateRegistry.h"
#include "report/ReportLines.h"
#include "validation/EntryValidation.h"
#include "validation/ValidationWorkers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace commands {

namespace {

// The failure boxes of an outcome found away from this thread, when they are to be shown.
void ShowFailureBoxes(ui::MainWindow& window, ui::MessageDialog& dialog, const validation::EntryOutcome& outcome)
{
    if (window.ShowErrorDialogCheckBox.checked) {
        for (const std::string& message : outcome.failureMessages)
            dialog.ShowMessage(kFailureDialogTitle, message);
    }
}

// How often the calls done are shown at most, so that a slow routine shows
// its progress without a line for every report of it.
constexpr std::chrono::seconds kCallsShownEvery{1};

// The selected entry validated in its own process, shown as a Validate here
// shows it; with showCalls, the calls done so far too, as the command's steps
// (which the window's caption tells as well).
void ValidateApart(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                   const OutcomeRecorder& record, const FailureExplainer& explain, bool showCalls)
{
    auto shown = std::chrono::steady_clock::now();
    const auto showProgress = [&](std::uint64_t calls) {
        if (!showCalls || calls == 0 || std::chrono::steady_clock::now() - shown < kCallsShownEvery)
            return;
        shown = std::chrono::steady_clock::now();
        const std::uint64_t all = guests::kPassingValidateCalls;
        const int done = static_cast<int>(std::min(calls, all));
        window.ShowProgress({.command = &window.ValidateButton, .stageName = "call", .stage = done - 1,
                             .stages = static_cast<int>(all), .step = done, .steps = static_cast<int>(all),
                             .captioned = true});
        window.Repaint();
    };
    struct NoticeScope {
        ui::MainWindow& window;
        ~NoticeScope() { window.ClearNotice(); }
    } notice{window};
    PresentValidation(
        window, registry::CurrentAlignmentDigit(),
        [&] {
            validation::EntryOutcome outcome = guests::ValidateApart(registry::CurrentIndex(), generator, showProgress);
            generator = outcome.generatorAfter;
            ShowFailureBoxes(window, dialog, outcome);
            return outcome;
        },
        record, explain);
}

// Validate of the selected entry; showCalls: see ValidateApart.
void ValidateSelected(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                      const OutcomeRecorder& record, const FailureExplainer& explain, bool showCalls)
{
    if (guests::ApartGuestAt(registry::CurrentIndex()) != nullptr)
        ValidateApart(window, dialog, generator, record, explain, showCalls);
    else
        ValidateCandidate(window, dialog, generator, registry::CurrentCandidate(), record, explain);
}

} // namespace

void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                        const OutcomeRecorder& record, const FailureExplainer& explain)
{
    ValidateSelected(window, dialog, generator, record, explain, true);
}

void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                       CandidateFunction candidate, const OutcomeRecorder& record, const FailureExplainer& explain)
{
    PresentValidation(
        window, registry::AlignmentDigit(candidate),
        [&] {
            validation::EntryOutcome outcome =
                validation::ValidateEntry(candidate, generator, [&](const validation::Mismatch& mismatch) {
                    ReportValidationFailure(candidate, window.ShowErrorDialogCheckBox, dialog, mismatch);
                });
            generator = outcome.generatorAfter;
            return outcome;
        },
        record, explain);
}

void PresentValidation(ui::MainWindow& window, char alignmentDigit,
                       const std::function<validation::EntryOutcome()>& validate, const OutcomeRecorder& record,
                       const FailureExplainer& explain)
{
    window.ValidateButton.caption = ui::kRunningCaption;
    window.ValidationEdit.color = ui::colors::Blue;
    window.Repaint();

    const std::string displayName = window.FunctionSelectionRadioGroup.SelectedItem();
    validation::EntryOutcome outcome;
    {
        const platform::RoutineScope scope(displayName, validation::kValidateCommandName);
        outcome = validate();
    }
    const bool passed = outcome.passed;

    window.ValidationEdit.color = passed ? ui::colors::Green : ui::colors::Red;
    window.ReportRichEdit.AddLine(report::ValidationLine(displayName, alignmentDigit, passed));
    window.ValidateButton.caption = validation::kValidateCommandName;
    if (record) {
        report::ValidationOutcome recorded{displayName, alignmentDigit, passed, std::nullopt, {}, {}};
        // A breach of the contract check has no test number to record.
        if (outcome.firstMismatch && outcome.firstMismatch->breach == validation::ContractBreach::None) {
            recorded.failedTest = outcome.firstMismatch->testNumber;
            recorded.firstString = outcome.firstMismatch->string1;
            recorded.secondString = outcome.firstMismatch->string2;
        }
        record(recorded);
    }
    if (explain && (!passed || outcome.failedOnlyBesideOthers))
        explain(displayName, outcome);
}

namespace {

// The reference's cost, the unit of the expected costs, for an entry whose cost is not known.
constexpr double kUnknownCost = 100;

// Entry i's share of the work, as the progress steps count it.
std::vector<double> EntryWeights(const ValidateAllJobs& jobs, int entryCount)
{
    std::vector<double> weights;
    for (int index = 0; index < entryCount; ++index) {
        const std::optional<int> cost = jobs.expectedCost ? jobs.expectedCost(index) : std::nullopt;
        weights.push_back(cost ? *cost : kUnknownCost);
    }
    return weights;
}

// done: the work finished, of total, in the weights' units.
void ShowValidateAllProgress(ui::MainWindow& window, double done, double total)
{
    window.ShowProgress({.command = &window.ValidateAllButton, .fieldEntry = true,
                         .step = static_cast<int>(std::lround(done)), .steps = static_cast<int>(std::lround(total))});
}

// The outcome of validating candidate from start alone, the workers held:
// a failure beside other entries may be theirs, sharing what the routine
// should not share.
validation::EntryOutcome ValidateAlone(validation::ValidationWorkers& workers, CandidateFunction candidate,
                                       const validation::RandomGenerator& start)
{
    struct Held {
        validation::ValidationWorkers& workers;
        explicit Held(validation::ValidationWorkers& held) : workers(held) { workers.Hold(); }
        ~Held() { workers.Release(); }
    } held(workers);
    validation::EntryOutcome outcome = validation::ValidateEntry(candidate, start);
    outcome.failedOnlyBesideOthers = outcome.passed;
    return outcome;
}

// Each entry as RunValidateCommand shows it, the suites run ahead by the
// workers; only this thread touches the window, the dialog and the generator.
void ValidateEntriesOnWorkers(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                              const ValidateAllJobs& jobs, int entryCount, const OutcomeRecorder& record,
                              const FailureExplainer& explain)
{
    std::vector<CandidateFunction> entryFunctions;
    // The entries before the first that runs in its own process; that one
    // and the ones after it are validated by this thread, in their own processes.
    for (int index = 0; index < entryCount && guests::ApartGuestAt(index) == nullptr; ++index)
        entryFunctions.push_back(jobs.entryFunction(index));
    const int onWorkers = static_cast<int>(entryFunctions.size());
    const std::vector<double> weights = EntryWeights(jobs, entryCount);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    validation::ValidationWorkers workers(
        jobs.workers, std::move(entryFunctions), generator, window.FunctionSelectionRadioGroup.items,
        std::vector<double>(weights.begin(), weights.begin() + onWorkers), jobs.besideTheWalk);
    double doneApart = 0;
    for (int index = 0; index < entryCount; ++index) {
        window.FunctionSelectionRadioGroup.SetItemIndex(index);
        if (index >= onWorkers) {
            ShowValidateAllProgress(window, workers.WorkTotal() + doneApart, total);
            ValidateSelected(window, dialog, generator, record, explain, false);
            window.Repaint();
            doneApart += weights[static_cast<std::size_t>(index)];
            continue;
        }
        // The workers run ahead: how far they are tells the time left better than the walk's place.
        ShowValidateAllProgress(window, workers.WorkDone(), total);
        const CandidateFunction candidate = registry::CurrentCandidate();
        PresentValidation(
            window, registry::CurrentAlignmentDigit(),
            [&] {
                validation::EntryOutcome outcome = workers.Take(index, candidate, generator);
                if (!outcome.passed)
                    outcome = ValidateAlone(workers, candidate, generator);
                // Validated from this very state, the run drew what the walk would
                // have drawn here.
                generator = outcome.generatorAfter;
                ShowFailureBoxes(window, dialog, outcome);
                return outcome;
            },
            record, explain);
        window.Repaint();
    }
}

} // namespace

void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                           const std::function<void()>& writeResultFile, const ValidateAllJobs& jobs,
                           const OutcomeRecorder& record, const FailureExplainer& explain)
{
    window.ValidateAllButton.caption = ui::kRunningCaption;
    window.Repaint();
    const int entryCount = static_cast<int>(window.FunctionSelectionRadioGroup.items.size());
    if (jobs.workers > 1) {
        ValidateEntriesOnWorkers(window, dialog, generator, jobs, entryCount, record, explain);
    } else {
        const std::vector<double> weights = EntryWeights(jobs, entryCount);
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        double done = 0;
        for (int index = 0; index < entryCount; ++index) {
            window.FunctionSelectionRadioGroup.SetItemIndex(index);
            ShowValidateAllProgress(window, done, total);
            ValidateSelected(window, dialog, generator, record, explain, false);
            window.Repaint();
            done += weights[static_cast<std::size_t>(index)];
        }
    }
    window.ValidateAllButton.caption = "Validate All";
    writeResultFile();
}

} // namespace commands
