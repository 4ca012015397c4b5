#pragma once

#include "candidates/Candidate.h"
#include "validation/EntryValidation.h"
#include "validation/RandomGenerator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace validation {

// Worker threads that validate the entries of a list ahead of a walk which
// takes the outcomes in list order on its own thread.
//
// The generator runs on from one entry to the next, so an entry's strings
// depend on every draw before it. Each entry therefore starts from a
// predicted state: the state after every earlier entry passed, found by
// skipping the draws of passing runs. When an entry draws otherwise (it
// failed) the entries after it are validated again from the state it left,
// and Take hands out only an outcome validated with exactly the function and
// the state it is asked for; a stale run is finished and dropped.
//
// A free worker takes the queued entry expected to take longest, so that the
// long ones do not start last and leave the others idle at the end; an entry
// of unknown cost counts as longer than any, and equal costs go in list order.
class ValidationWorkers {
public:
    // Starts min(workers, entries) threads; entryFunctions[i] is the function
    // entry i is expected to have, `first` the state the walk starts from,
    // entryNames[i] (where given) the name a routine that ends the program
    // from a worker is named by, expectedCosts[i] (where given) entry i's
    // relative validation time, none for unknown. One worker first runs
    // besideTask, if any, before it takes an entry; the task must not throw,
    // nor touch what the walk's thread uses, and it has ended once the
    // workers are destroyed (Hold does not wait for it).
    ValidationWorkers(int workers, std::vector<CandidateFunction> entryFunctions, const RandomGenerator& first,
                      std::vector<std::string> entryNames = {}, std::vector<std::optional<int>> expectedCosts = {},
                      std::function<void()> besideTask = {});
    // Waits for runs in progress to end; runs not yet begun are dropped.
    ~ValidationWorkers();
    ValidationWorkers(const ValidationWorkers&) = delete;
    ValidationWorkers& operator=(const ValidationWorkers&) = delete;

    // The outcome of validating candidate, as entry `index`, from the
    // generator's state; waits until a worker has it.
    EntryOutcome Take(int index, CandidateFunction candidate, const RandomGenerator& generator);

    // How many entries have their outcome as planned now (the ones taken
    // too): how far the work is, which the walk's place may lag behind.
    int FinishedCount();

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
    std::vector<std::thread> threads_;
};

} // namespace validation
