#pragma once

#include "candidates/Candidate.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"
#include "report/RunLog.h"
#include "validation/EntryValidation.h"
#include "validation/RandomGenerator.h"

#include <functional>
#include <string>

namespace commands {

// Told of every Validate run's outcome, those of Validate All too.
using OutcomeRecorder = std::function<void(const report::ValidationOutcome& outcome)>;

// Told of every entry whose Validate run failed, or failed only beside
// other entries, after its validation line: the entry's name and what its
// validation found.
using FailureExplainer = std::function<void(const std::string& displayName, const validation::EntryOutcome& outcome)>;

// The Validate command: runs the suite on the current candidate with the
// caption "Running" and ValidationEdit blue, then colours the edit green or
// red and appends the validation line. Any error or processor fault that
// leaves the suite ends as a "Failed" line; nothing else is shown. The
// outcome goes to record as well, a failure to explain.
void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                        const OutcomeRecorder& record = {}, const FailureExplainer& explain = {});

// The Validate command's work on the given candidate, which stands for the
// window's selected entry (RunValidateCommand passes the current candidate).
void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                       CandidateFunction candidate, const OutcomeRecorder& record = {},
                       const FailureExplainer& explain = {});

// The Validate command's steps on the window around `validate`, which runs
// the suite on the entry whose alignment digit is given (or fetches its
// outcome) and gives its outcome; record is told the outcome, explain a
// failure. A routine that ends the program inside `validate` is named by
// the selected entry.
void PresentValidation(ui::MainWindow& window, char alignmentDigit,
                       const std::function<validation::EntryOutcome()>& validate, const OutcomeRecorder& record = {},
                       const FailureExplainer& explain = {});

// How Validate All validates the entries: one after another on the calling
// thread (workers 1), or on that many worker threads, which share the work
// of each entry in slices, the outcomes still shown on the calling thread in
// list order, each exactly as the one-after-another walk shows it.
// entryFunction(i) is the function that selecting list entry i makes
// current; expectedCost(i), when given, entry i's relative validation time
// (none: unknown, counted as the reference's), by which the progress steps
// count the work done; besideTheWalk, when given, runs on one worker's
// thread before that worker takes any work (see ValidationWorkers). An entry
// that fails beside the others is validated once more alone on the calling
// thread, from the same state, the workers held meanwhile, and that run's
// outcome is shown.
struct ValidateAllJobs {
    int workers = 1;
    std::function<CandidateFunction(int listIndex)> entryFunction;
    std::function<std::optional<int>(int listIndex)> expectedCost = nullptr;
    std::function<void()> besideTheWalk = nullptr;
};

// The Validate All command: selects every list entry in turn and validates
// it, repainting after each, restores the caption and then calls
// writeResultFile. Each entry's outcome goes to record, a failure to explain.
void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, validation::RandomGenerator& generator,
                           const std::function<void()>& writeResultFile, const ValidateAllJobs& jobs = {},
                           const OutcomeRecorder& record = {}, const FailureExplainer& explain = {});

} // namespace commands
