#pragma once

#include "candidates/Candidate.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"
#include "report/RunRecord.h"
#include "validation/EntryValidation.h"
#include "validation/RandomGenerator.h"

#include <functional>
#include <optional>

namespace validation {

// Told of every Validate run's outcome, those of Validate All too.
using OutcomeRecorder = std::function<void(const report::ValidationOutcome& outcome)>;

// The Validate command: runs the suite on the current candidate with the
// caption "Running" and ValidationEdit blue, then colours the edit green or
// red and appends the validation line. Any error or processor fault that
// leaves the suite ends as a "Failed" line; nothing else is shown. The
// outcome goes to record as well.
void RunValidateCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                        const OutcomeRecorder& record = {});

// The Validate command's work on the given candidate, which stands for the
// window's selected entry (RunValidateCommand passes the current candidate).
void ValidateCandidate(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                       CandidateFunction candidate, const OutcomeRecorder& record = {});

// The Validate command's steps on the window around `validate`, which runs
// the suite on candidate (or fetches its outcome), says whether it passed and
// leaves the first mismatch, if any, in firstMismatch; record is told the outcome.
void PresentValidation(ui::MainWindow& window, CandidateFunction candidate,
                       const std::function<bool(std::optional<SuiteMismatch>& firstMismatch)>& validate,
                       const OutcomeRecorder& record = {});

// How Validate All validates the entries: one after another on the calling
// thread (workers 1), or ahead on that many worker threads, the outcomes
// still shown on the calling thread in list order, each exactly as the
// one-after-another walk shows it. entryFunction(i) is the function that
// selecting list entry i makes current; expectedCost(i), when given, entry
// i's relative validation time (none: unknown), which the workers take
// longest first; besideTheWalk, when given, runs on one worker's thread
// before that worker takes an entry (see ValidationWorkers).
struct ValidateAllJobs {
    int workers = 1;
    std::function<CandidateFunction(int listIndex)> entryFunction;
    std::function<std::optional<int>(int listIndex)> expectedCost = nullptr;
    std::function<void()> besideTheWalk = nullptr;
};

// The Validate All command: selects every list entry in turn and validates
// it, repainting after each, restores the caption and then calls
// writeResultFile. Each entry's outcome goes to record.
void RunValidateAllCommand(ui::MainWindow& window, ui::MessageDialog& dialog, RandomGenerator& generator,
                           const std::function<void()>& writeResultFile, const ValidateAllJobs& jobs = {},
                           const OutcomeRecorder& record = {});

} // namespace validation
