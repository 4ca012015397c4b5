#include "validation/ValidationWorkers.h"

#include "platform/RoutineExit.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace validation {
namespace {

enum class RunState { Queued, Running, Done };

struct SliceRun {
    RunState state = RunState::Queued;
    EntryOutcome outcome;
};

// One entry's planned run: the function and the starting state it is
// validated with, its slices and what each gave once a worker has it.
struct Slot {
    CandidateFunction function = nullptr;
    double weight = 1;
    RandomGenerator start;
    // Counts the plans, so that a worker can tell its run was overtaken.
    unsigned plan = 0;
    std::vector<SuiteSlice> slices;
    std::vector<SliceRun> runs;
    std::uint64_t calls = 0;
    // Set once the runs decide the entry under this plan.
    bool decided = false;

    // The slice whose outcome is the entry's: the first that failed, or the
    // last, once every slice before it is done; none while that is open.
    std::optional<std::size_t> DecidingSlice() const
    {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].state != RunState::Done)
                return std::nullopt;
            if (!runs[i].outcome.passed)
                return i;
        }
        return runs.size() - 1;
    }
};

} // namespace

struct ValidationWorkers::Shared {
    std::mutex mutex;
    std::condition_variable runQueued;
    std::condition_variable runDone;
    std::vector<Slot> slots;
    bool stopping = false;
    bool holding = false;
    // Runs under way, stale ones too.
    int running = 0;

    // Plans entry index with function and start, and each later entry from
    // the state a passing run of the one before leaves, up to the first entry
    // whose plan stays as it was (the ones after it are planned from it).
    // Call with the mutex held.
    void Plan(std::size_t index, CandidateFunction function, RandomGenerator start)
    {
        bool queued = false;
        for (std::size_t k = index; k < slots.size(); ++k) {
            Slot& slot = slots[k];
            const CandidateFunction planned = k == index ? function : slot.function;
            if (slot.function == planned && slot.start == start && slot.plan != 0)
                break;
            slot.function = planned;
            slot.start = start;
            ++slot.plan;
            slot.slices = EntrySlices(planned);
            slot.runs.assign(slot.slices.size(), SliceRun{});
            slot.calls = 0;
            for (const SuiteSlice& slice : slot.slices)
                slot.calls += slice.calls;
            slot.decided = false;
            queued = true;
            start.Skip(ValidationSuite::kPassingRunDraws);
        }
        if (queued)
            runQueued.notify_all();
    }

    // The first queued slice in list order that can still matter: none
    // after a slice of its entry that failed.
    std::optional<std::pair<std::size_t, std::size_t>> NextQueued() const
    {
        for (std::size_t k = 0; k < slots.size(); ++k) {
            const Slot& slot = slots[k];
            if (slot.decided)
                continue;
            for (std::size_t i = 0; i < slot.runs.size(); ++i) {
                const SliceRun& run = slot.runs[i];
                if (run.state == RunState::Done && !run.outcome.passed)
                    break;
                if (run.state == RunState::Queued)
                    return std::pair{k, i};
            }
        }
        return std::nullopt;
    }
};

ValidationWorkers::ValidationWorkers(int workers, std::vector<CandidateFunction> entryFunctions,
                                     const RandomGenerator& first, std::vector<std::string> entryNames,
                                     std::vector<double> entryWeights, std::function<void()> besideTask)
    : shared_(std::make_unique<Shared>()), entryNames_(std::move(entryNames))
{
    shared_->slots.resize(entryFunctions.size());
    for (std::size_t i = 0; i < entryFunctions.size(); ++i) {
        Slot& slot = shared_->slots[i];
        slot.function = entryFunctions[i];
        if (i < entryWeights.size())
            slot.weight = entryWeights[i];
        workTotal_ += slot.weight;
    }
    if (shared_->slots.empty())
        return;
    shared_->Plan(0, entryFunctions[0], first);
    try {
        for (int i = 0; i < std::max(workers, 1); ++i)
            threads_.emplace_back([this, task = i == 0 ? std::move(besideTask) : std::function<void()>()] {
                Work(task);
            });
    } catch (...) {
        Stop();
        throw;
    }
}

ValidationWorkers::~ValidationWorkers()
{
    Stop();
}

void ValidationWorkers::Stop()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->runQueued.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

void ValidationWorkers::Work(const std::function<void()>& besideTask)
{
    if (besideTask)
        besideTask();
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    for (;;) {
        std::optional<std::pair<std::size_t, std::size_t>> next;
        shared.runQueued.wait(lock, [&] {
            return shared.stopping || (!shared.holding && (next = shared.NextQueued()).has_value());
        });
        if (shared.stopping)
            return;
        const auto [index, sliceIndex] = *next;
        Slot& slot = shared.slots[index];
        slot.runs[sliceIndex].state = RunState::Running;
        ++shared.running;
        const CandidateFunction function = slot.function;
        const SuiteSlice slice = slot.slices[sliceIndex];
        RandomGenerator start = slot.start;
        start.Skip(slice.drawsBefore);
        const unsigned plan = slot.plan;

        lock.unlock();
        EntryOutcome outcome;
        {
            const platform::RoutineScope scope(index < entryNames_.size() ? entryNames_[index] : std::string(),
                                               kValidateCommandName);
            outcome = ValidateSlice(function, slice, start);
        }
        lock.lock();

        --shared.running;
        if (slot.plan != plan) {
            shared.runDone.notify_all();
            continue;
        }
        slot.runs[sliceIndex] = {RunState::Done, std::move(outcome)};
        if (const std::optional<std::size_t> deciding = slot.DecidingSlice(); deciding && !slot.decided) {
            slot.decided = true;
            // A run that drew otherwise than a passing one leaves another
            // state than the next entry was planned from.
            const RandomGenerator& after = slot.runs[*deciding].outcome.generatorAfter;
            if (index + 1 < shared.slots.size() && shared.slots[index + 1].start != after)
                shared.Plan(index + 1, shared.slots[index + 1].function, after);
        }
        shared.runDone.notify_all();
    }
}

EntryOutcome ValidationWorkers::Take(int index, CandidateFunction candidate, const RandomGenerator& generator)
{
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    Slot& slot = shared.slots.at(static_cast<std::size_t>(index));
    shared.Plan(static_cast<std::size_t>(index), candidate, generator);
    shared.runDone.wait(lock, [&] { return slot.decided; });
    return std::move(slot.runs[*slot.DecidingSlice()].outcome);
}

double ValidationWorkers::WorkDone()
{
    const std::lock_guard lock(shared_->mutex);
    double done = 0;
    for (const Slot& slot : shared_->slots) {
        if (slot.decided) {
            done += slot.weight;
            continue;
        }
        double calls = 0;
        for (std::size_t i = 0; i < slot.runs.size(); ++i) {
            if (slot.runs[i].state == RunState::Done)
                calls += static_cast<double>(slot.slices[i].calls);
            else if (slot.runs[i].state == RunState::Running)
                calls += static_cast<double>(slot.slices[i].calls) / 2;
        }
        if (slot.calls != 0)
            done += slot.weight * calls / static_cast<double>(slot.calls);
    }
    return done;
}

void ValidationWorkers::Hold()
{
    std::unique_lock lock(shared_->mutex);
    shared_->holding = true;
    shared_->runDone.wait(lock, [&] { return shared_->running == 0; });
}

void ValidationWorkers::Release()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->holding = false;
    }
    shared_->runQueued.notify_all();
}

} // namespace validation
