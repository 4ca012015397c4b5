#include "sysinfo/ProcessorCounts.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace sysinfo {
namespace {

constexpr std::chrono::milliseconds kSiblingWaitLimit{1000};
constexpr std::uint32_t kHyperThreadingBit = 28; // leaf 1 EDX: the package reports its logical processors

// One worker's share: its slot, kept alive by whoever holds it last.
struct SiblingWork {
    std::shared_ptr<std::vector<std::uint32_t>> slots;
    std::size_t index;
    CpuIdSource* cpuid;
};

void* RunSiblingWorker(void* argument)
{
    const std::unique_ptr<SiblingWork> work(static_cast<SiblingWork*>(argument));
    // EBX bits 24-31 of leaf 1: the initial APIC id of the processor it runs on.
    (*work->slots)[work->index] = work->cpuid->QueryCpuId(1).ebx >> 24;
    return nullptr;
}

// Threads started and not yet joined; releases the rest when it goes out of scope.
class StartedThreads {
public:
    explicit StartedThreads(platform::ThreadSystem& threads) : threads_(threads) {}
    StartedThreads(const StartedThreads&) = delete;
    StartedThreads& operator=(const StartedThreads&) = delete;
    ~StartedThreads()
    {
        for (std::size_t i = joined_; i < handles_.size(); ++i)
            threads_.Detach(handles_[i]);
    }

    void Reserve(std::size_t count) { handles_.reserve(count); }
    void Add(platform::ThreadHandle handle) { handles_.push_back(handle); }

    // Joins them all by one deadline; returns 0 or the first failure's error number.
    int JoinAll(std::chrono::milliseconds limit)
    {
        const std::timespec deadline = threads_.DeadlineAfter(limit);
        for (; joined_ < handles_.size(); ++joined_) {
            const int error = threads_.JoinBefore(handles_[joined_], deadline);
            if (error != 0)
                return error;
        }
        return 0;
    }

private:
    platform::ThreadSystem& threads_;
    std::vector<platform::ThreadHandle> handles_;
    std::size_t joined_ = 0;
};

[[noreturn]] void ThrowSystemError(int error)
{
    throw std::system_error(error, std::system_category());
}

ProcessorCounts InitialCounts(platform::ThreadSystem& threads)
{
    return {threads.ProcessorCount(), 1, 1};
}

// Leaf 1 of a processor whose package reports its logical processors, or nothing.
bool ReadPackageLeaf(CpuIdSource& cpuid, std::uint32_t highestLeaf, CpuIdResult& leaf1)
{
    if (highestLeaf < 1)
        return false;
    leaf1 = cpuid.QueryCpuId(1);
    return RegisterBits(leaf1.edx, kHyperThreadingBit, 1) != 0;
}

// More than one thread per core is believed only when a sibling shows itself.
void ConfirmThreads(ProcessorCounts& counts, CpuIdSource& cpuid, platform::ThreadSystem& threads)
{
    if (counts.threadsPerCore > 1 && !LogicalSiblingsPresent(counts, cpuid, threads))
        counts.threadsPerCore = 1;
}

} // namespace

std::vector<std::uint32_t> InitialApicIds(const ProcessorCounts& counts, CpuIdSource& cpuid,
                                          platform::ThreadSystem& threads)
{
    const std::size_t count = counts.logicalProcessors;
    const auto slots = std::make_shared<std::vector<std::uint32_t>>(count, 0U);
    {
        StartedThreads started(threads);
        started.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto work = std::make_unique<SiblingWork>(SiblingWork{slots, i, &cpuid});
            platform::ThreadHandle handle = 0;
            const int error = threads.StartPinned(static_cast<unsigned>(i), &RunSiblingWorker, work.get(), handle);
            if (error != 0)
                ThrowSystemError(error);
            work.release(); // the worker owns it now
            started.Add(handle);
        }
        const int error = started.JoinAll(kSiblingWaitLimit);
        if (error != 0)
            ThrowSystemError(error);
    }
    return *slots;
}

bool LogicalSiblingsPresent(const ProcessorCounts& counts, CpuIdSource& cpuid, platform::ThreadSystem& threads)
{
    for (const std::uint32_t apicId : InitialApicIds(counts, cpuid, threads)) {
        if (apicId % 2 != 0)
            return true;
    }
    return false;
}

std::uint32_t CountPackages(const ProcessorCounts& counts, CpuIdSource& cpuid, platform::ThreadSystem& threads)
{
    CpuIdResult leaf1;
    const std::uint32_t highestLeaf = cpuid.QueryCpuId(0).eax;
    if (highestLeaf < 1)
        return std::max(counts.logicalProcessors, 1U);
    const std::uint32_t reported = ReadPackageLeaf(cpuid, highestLeaf, leaf1) ? RegisterBits(leaf1.ebx, 16, 8) : 1;
    const std::uint32_t idsPerPackage = std::max(reported, counts.threadsPerCore * counts.coresPerPackage);
    // The initial APIC id has 8 bits: a package of more ids holds them all.
    const int packageShift = std::bit_width(std::max(idsPerPackage, 1U) - 1);
    if (packageShift >= 8)
        return 1;
    std::vector<std::uint32_t> apicIds;
    try {
        apicIds = InitialApicIds(counts, cpuid, threads);
    } catch (const std::system_error&) {
        // Where a processor cannot be visited the leaves' division is all
        // there is; a description detail must not end the run asking for it.
        return std::max(counts.logicalProcessors / idsPerPackage, 1U);
    }
    std::set<std::uint32_t> packages;
    for (const std::uint32_t apicId : apicIds)
        packages.insert(apicId >> packageShift);
    return std::max<std::uint32_t>(static_cast<std::uint32_t>(packages.size()), 1);
}

ProcessorCounts CountProcessorsAmd(CpuIdSource& cpuid, platform::ThreadSystem& threads)
{
    ProcessorCounts counts = InitialCounts(threads);
    CpuIdResult leaf1;
    if (!ReadPackageLeaf(cpuid, cpuid.QueryCpuId(0).eax, leaf1))
        return counts;
    const std::uint32_t perPackage = RegisterBits(leaf1.ebx, 16, 8);
    if (perPackage == 0)
        return counts;
    if (cpuid.QueryCpuId(0x80000000).eax < 0x80000008)
        return counts;
    // Leaf 0x80000008 ECX bits 0-7: cores per package less one.
    counts.coresPerPackage = RegisterBits(cpuid.QueryCpuId(0x80000008).ecx, 0, 8) + 1;
    counts.threadsPerCore = perPackage / counts.coresPerPackage;
    // A package reporting fewer logical processors than cores has one thread per core.
    if (counts.threadsPerCore == 0)
        counts.threadsPerCore = 1;
    ConfirmThreads(counts, cpuid, threads);
    return counts;
}

ProcessorCounts CountProcessorsOther(CpuIdSource& cpuid, platform::ThreadSystem& threads)
{
    ProcessorCounts counts = InitialCounts(threads);
    const std::uint32_t highestLeaf = cpuid.QueryCpuId(0).eax;
    CpuIdResult leaf1;
    if (!ReadPackageLeaf(cpuid, highestLeaf, leaf1))
        return counts;
    const std::uint32_t perPackage = RegisterBits(leaf1.ebx, 16, 8);
    // Leaf 4 EAX bits 26-31: cores per package less one, where the leaf exists.
    if (highestLeaf >= 4)
        counts.coresPerPackage = RegisterBits(cpuid.QueryCpuId(4).eax, 26, 6) + 1;
    counts.threadsPerCore = perPackage / counts.coresPerPackage;
    if (counts.threadsPerCore == 0)
        counts.threadsPerCore = 1;
    ConfirmThreads(counts, cpuid, threads);
    return counts;
}

} // namespace sysinfo
