#pragma once

#include "candidates/Candidate.h"
#include "validation/EntryValidation.h"
#include "validation/RandomGenerator.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace validation {

// Worker threads that validate the entries of a list ahead of a walk which
// takes the outcomes in list order on its own thread.
//
// The workers share the work of each entry: its run is cut into slices (see
// EntrySlices), each validated on its own from the generator's state it
// would begin with in the run one entry after another, and a free worker
// takes the first slice still queued in list order, so that the entries end
// one after the other at the pace of the work. A slice that fails decides
// its entry once the slices before it have passed; the slices after it are
// not started.
//
// The generator runs on from one entry to the next, so an entry's strings
// depend on every draw before it. Each entry therefore starts from a
// predicted state: the state after every earlier entry passed, found by
// skipping the draws of passing runs. When an entry draws otherwise (it
// failed) the entries after it are validated again from the state it left,
// and Take hands out only an outcome validated with exactly the function and
// the state it is asked for; a stale run is finished and dropped.
class ValidationWorkers {
public:
    // Starts `workers` threads; entryFunctions[i] is the function entry i is
    // expected to have, `first` the state the walk starts from,
    // entryNames[i] (where given) the name a routine that ends the program
    // from a worker is named by, entryWeights[i] (where given, else 1) entry
    // i's expected validation time relative to the others', by which
    // WorkDone counts. One worker first runs besideTask, if any, before it
    // takes a slice; the task must not throw, nor touch what the walk's
    // thread uses, and it has ended once the workers are destroyed (Hold
    // does not wait for it).
    ValidationWorkers(int workers, std::vector<CandidateFunction> entryFunctions, const RandomGenerator& first,
                      std::vector<std::string> entryNames = {}, std::vector<double> entryWeights = {},
                      std::function<void()> besideTask = {});
    // Waits for runs in progress to end; runs not yet begun are dropped.
    ~ValidationWorkers();
    ValidationWorkers(const ValidationWorkers&) = delete;
    ValidationWorkers& operator=(const ValidationWorkers&) = delete;

    // The outcome of validating candidate, as entry `index`, from the
    // generator's state; waits until the workers have it.
    EntryOutcome Take(int index, CandidateFunction candidate, const RandomGenerator& generator);

    // How far the work is, which the walk's place may lag behind, of
    // WorkTotal: every entry by its weight, a decided one (taken or not) in
    // full, one under way by the share of its calls in the slices done and
    // half that of the slices running, which is what they are on average.
    double WorkDone();
    double WorkTotal() const { return workTotal_; }

    // Holds the workers: waits until no run is under way and starts none
    // until Release, so that the calling thread can run a routine alone.
    void Hold();
    void Release();

private:
    struct Shared;

    void Work(const std::function<void()>& besideTask);
    void Stop();

    std::unique_ptr<Shared> shared_;
    std::vector<std::string> entryNames_;
    double workTotal_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace validation
