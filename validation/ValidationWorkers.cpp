#include "validation/ValidationWorkers.h"

#include "platform/RoutineExit.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>

namespace validation {
namespace {

enum class RunState { Queued, Running, Done };

// One entry's planned run: the function and the starting state it is
// validated with, and the outcome once a worker has it.
struct Slot {
    CandidateFunction function = nullptr;
    // The expected validation time relative to the others', none when unknown.
    std::optional<int> cost;
    RandomGenerator start;
    // Counts the plans, so that a worker can tell its run was overtaken.
    unsigned plan = 0;
    RunState state = RunState::Queued;
    EntryOutcome outcome;
};

// Whether a worker should take `first` before `second`: an unknown cost
// before every known one, a larger before a smaller.
bool LongerExpected(const Slot& first, const Slot& second)
{
    if (!first.cost || !second.cost)
        return !first.cost && second.cost;
    return *first.cost > *second.cost;
}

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
            slot.state = RunState::Queued;
            slot.outcome = {};
            queued = true;
            start.Skip(ValidationSuite::kPassingRunDraws);
        }
        if (queued)
            runQueued.notify_all();
    }

    // The queued entry expected to take longest, the one nearest the front
    // among equals.
    Slot* NextQueued()
    {
        Slot* next = nullptr;
        for (Slot& slot : slots)
            if (slot.state == RunState::Queued && (next == nullptr || LongerExpected(slot, *next)))
                next = &slot;
        return next;
    }
};

ValidationWorkers::ValidationWorkers(int workers, std::vector<CandidateFunction> entryFunctions,
                                     const RandomGenerator& first, std::vector<std::string> entryNames,
                                     std::vector<std::optional<int>> expectedCosts, std::function<void()> besideTask)
    : shared_(std::make_unique<Shared>()), entryNames_(std::move(entryNames))
{
    shared_->slots.resize(entryFunctions.size());
    for (std::size_t i = 0; i < entryFunctions.size(); ++i) {
        shared_->slots[i].function = entryFunctions[i];
        if (i < expectedCosts.size())
            shared_->slots[i].cost = expectedCosts[i];
    }
    if (!shared_->slots.empty())
        shared_->Plan(0, entryFunctions[0], first);
    const std::size_t threadCount = std::min(static_cast<std::size_t>(std::max(workers, 1)), entryFunctions.size());
    try {
        for (std::size_t i = 0; i < threadCount; ++i)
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
        Slot* slot = nullptr;
        shared.runQueued.wait(lock, [&] {
            return shared.stopping || (!shared.holding && (slot = shared.NextQueued()) != nullptr);
        });
        if (shared.stopping)
            return;
        slot->state = RunState::Running;
        ++shared.running;
        const CandidateFunction function = slot->function;
        const RandomGenerator start = slot->start;
        const unsigned plan = slot->plan;
        const std::size_t index = static_cast<std::size_t>(slot - shared.slots.data());

        lock.unlock();
        EntryOutcome outcome;
        {
            const platform::RoutineScope scope(index < entryNames_.size() ? entryNames_[index] : std::string(),
                                               kValidateCommandName);
            outcome = ValidateEntry(function, start);
        }
        lock.lock();

        --shared.running;
        if (slot->plan != plan) {
            shared.runDone.notify_all();
            continue;
        }
        slot->outcome = std::move(outcome);
        slot->state = RunState::Done;
        // A run that drew otherwise than a passing one leaves another state
        // than the next entry was planned from.
        const std::size_t next = index + 1;
        if (next < shared.slots.size() && shared.slots[next].start != slot->outcome.generatorAfter)
            shared.Plan(next, shared.slots[next].function, slot->outcome.generatorAfter);
        shared.runDone.notify_all();
    }
}

EntryOutcome ValidationWorkers::Take(int index, CandidateFunction candidate, const RandomGenerator& generator)
{
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    Slot& slot = shared.slots.at(static_cast<std::size_t>(index));
    shared.Plan(static_cast<std::size_t>(index), candidate, generator);
    shared.runDone.wait(lock, [&] { return slot.state == RunState::Done; });
    return std::move(slot.outcome);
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

int ValidationWorkers::FinishedCount()
{
    const std::lock_guard lock(shared_->mutex);
    return static_cast<int>(std::count_if(shared_->slots.begin(), shared_->slots.end(),
                                           [](const Slot& slot) { return slot.state == RunState::Done; }));
}

} // namespace validation
