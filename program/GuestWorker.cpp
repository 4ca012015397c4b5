#include "program/GuestWorker.h"

#include "app/ProgramModules.h"
#include "benchmark/DataSets.h"
#include "benchmark/RealDataSets.h"
#include "benchmark/RealDataTiming.h"
#include "candidates/Candidate.h"
#include "commands/BenchmarkCommand.h"
#include "guests/GuestLink.h"
#include "guests/GuestLoading.h"
#include "platform/CallingThreadPin.h"
#include "platform/DynamicLibrary.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "registry/CandidateRegistry.h"
#include "validation/EntryValidation.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace program {
namespace {

constexpr int kLink = 3;
// How often the progress is told, when there is any.
constexpr std::chrono::milliseconds kProgressEvery{200};

std::mutex sending;
std::atomic<std::uint64_t> progress{0};

// One thread counts, another reads: a plain load and store, no locked add.
void Progressed()
{
    progress.store(progress.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

bool Send(guests::FrameKind kind, const std::string& bytes)
{
    const std::lock_guard lock(sending);
    return guests::SendFrame(kLink, kind, bytes);
}

// Tells the program the progress whenever it moved, from a thread of its
// own, until the process ends.
void TellProgress()
{
    std::thread([] {
        std::uint64_t told = 0;
        for (;;) {
            std::this_thread::sleep_for(kProgressEvery);
            const std::uint64_t now = progress.load(std::memory_order_relaxed);
            if (now != told && !Send(guests::FrameKind::Progress, guests::EncodeCount(now)))
                return;
            told = now;
        }
    }).detach();
}

CandidateFunction guest = nullptr;

// Validate calls the guest through this, so that every call that returns is progress.
std::int32_t CountedCall(const char* first, const char* second)
{
    const std::int32_t result = guest(first, second);
    Progressed();
    return result;
}

// The system's counter; every read is progress (two per repetition, outside the timed calls).
class CountingCounter final : public platform::PerformanceCounter {
public:
    bool QueryFrequency(std::int64_t& frequency) override { return system_.QueryFrequency(frequency); }
    bool QueryCounter(std::int64_t& count) override
    {
        Progressed();
        return system_.QueryCounter(count);
    }
    bool QueryThreadCpuTime(std::int64_t& nanoseconds) override { return system_.QueryThreadCpuTime(nanoseconds); }

private:
    platform::PerformanceCounter& system_ = platform::SystemCounter();
};

std::string Validate(const guests::GuestTask& task)
{
    registry::AppendEntry(task.name, &CountedCall, true);
    return guests::EncodeOutcome(validation::ValidateEntry(&CountedCall, task.generator));
}

std::string Benchmark(const guests::GuestTask& task)
{
    registry::AppendEntry(task.name, guest, true);
    benchmarking::DataSets dataSets;
    CountingCounter counter;
    guests::GuestTiming timing;
    timing.generatorAfter = task.generator;
    const benchmarking::TimingContext context{counter, task.frequency, dataSets, timing.generatorAfter,
                                              task.outerCounts, guest};
    commands::TimeWorkloads(
        context, [&](const benchmarking::CallResults& last) { timing.lastResults.push_back(last); }, timing.result);
    return guests::EncodeTiming(timing);
}

// Each call's sign, in the timing's order (the pair's order, then the reverse).
guests::DataSigns Signs(const benchmarking::RealDataWorkload& workload)
{
    guests::DataSigns signs;
    signs.signs.reserve(2 * workload.pairs.size());
    const auto sign = [](std::int32_t result) { return static_cast<char>(candidates::ResultSign(result)); };
    try {
        // The guarded body owns nothing that a fault could leave half made.
        platform::RunUnderFaultGuard([&] {
            for (const benchmarking::StringPair& pair : workload.pairs) {
                signs.signs.push_back(sign(guest(pair.first, pair.second)));
                signs.signs.push_back(sign(guest(pair.second, pair.first)));
            }
        });
    } catch (const platform::HardwareFault& fault) {
        signs.fault = fault.what();
    }
    return signs;
}

// Reads every string of the workload once, untimed. In the program's own
// process a routine's timing follows others' on the same pairs, which leave
// them in the caches; this process's copy of them was last read a
// repetition ago, and would cost the guest the way from farther out.
void Warm(const benchmarking::RealDataWorkload& workload)
{
    volatile std::size_t sink = 0;
    for (const benchmarking::StringPair& pair : workload.pairs)
        sink = sink + std::strlen(pair.first) + std::strlen(pair.second);
}

// Times the real-data workloads one at a time, as the program asks, on the
// processor its timing thread runs on (this process started with that
// thread's), until the link ends.
int TimeRealData()
{
    const std::vector<benchmarking::RealDataWorkload> workloads = benchmarking::RealDataWorkloads();
    const platform::CallingThreadPin pin;
    for (;;) {
        const std::optional<guests::Frame> request = guests::ReceiveFrame(kLink);
        if (!request)
            return 0;
        const std::uint64_t index = guests::DecodeCount(request->bytes);
        if (index >= workloads.size())
            return 2;
        const benchmarking::RealDataWorkload& workload = workloads[index];
        if (request->kind == guests::FrameKind::TimeData) {
            guests::DataTiming timed;
            Warm(workload);
            try {
                timed.timing = benchmarking::TimePairs(guest, workload.pairs, benchmarking::MonotonicNanoseconds);
            } catch (const platform::HardwareFault& fault) {
                timed.fault = fault.what();
            }
            Send(guests::FrameKind::DataTimed, guests::EncodeDataTiming(timed));
        } else if (request->kind == guests::FrameKind::CheckData) {
            Send(guests::FrameKind::DataChecked, guests::EncodeDataSigns(Signs(workload)));
        } else {
            return 2;
        }
    }
}

int Work()
{
    const std::optional<guests::Frame> frame = guests::ReceiveFrame(kLink);
    if (!frame || frame->kind != guests::FrameKind::Task)
        return 2;
    const guests::GuestTask task = guests::DecodeTask(frame->bytes);
    guests::PlannedGuest planned{task.path, {task.path, task.symbol, task.name, true}};
    const guests::GuestLoad load = guests::LoadGuests({planned}, platform::SystemDynamicLoader());
    if (load.guests.empty()) {
        // The message without the switch's own part, which the program adds.
        const std::string prefix = std::string(guests::kCandidateOption) + task.path + ": " + task.path + ": ";
        const std::string& message = load.errors.front();
        Send(guests::FrameKind::Refused, message.substr(message.rfind(prefix, 0) == 0 ? prefix.size() : 0));
        return 0;
    }
    guest = load.guests.front().function;
    Send(guests::FrameKind::Loaded, std::string(1, registry::AlignmentDigit(guest)));
    switch (task.kind) {
    case guests::TaskKind::Load: return 0;
    case guests::TaskKind::Validate:
        TellProgress();
        Send(guests::FrameKind::Validated, Validate(task));
        return 0;
    case guests::TaskKind::Benchmark:
        TellProgress();
        Send(guests::FrameKind::Timed, Benchmark(task));
        return 0;
    // Each answer is its progress: no thread beside the timing shares its processor.
    case guests::TaskKind::RealData: return TimeRealData();
    }
    return 2;
}

} // namespace

int RunGuestWorker()
{
    // Gone with the program, however the program ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    app::InitializeProgramModules();
    int status = 2;
    try {
        status = Work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Error: %s\n", error.what());
    }
    // What the guest wrote on its standard output goes out before the
    // process ends; nothing else of the guest's runs on the way out.
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace program
