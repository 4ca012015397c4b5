/*
 * Test doubles take the place of the processor, the clocks, the threads and the locale, so that
 * identification and timing code meets chosen values and chosen failures. InlineThreads and
 * RecordedCpuId work as a pair: StartPinned sets the current processor around the routine, and
 * QueryCpuId uses it to answer leaf 1 with that processor's APIC id. LinkedTimeStamps reads the
 * position of a SteppingCounter, so the two clocks keep a fixed ratio. Both links are plain
 * references, so the object referred to must outlive its user.
 */
#pragma once

#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "platform/PinnedThreads.h"
#include "sysinfo/CpuIdSource.h"
#include "sysinfo/TimeStampCounter.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sysinfo_test {

// CPUID from recorded register values; leaves not recorded read as zero.
// Leaf 1 EBX bits 24-31 (the APIC id) follow the processor a fake worker runs on.
class RecordedCpuId final : public sysinfo::CpuIdSource {
public:
    explicit RecordedCpuId(std::map<std::uint32_t, sysinfo::CpuIdResult> leaves = {}) : leaves_(std::move(leaves)) {}

    bool CpuIdSupported() override { return cpuIdSupported; }
    bool FpuPresent() override { return fpuPresent; }
    void ExecuteXmmProbe() override
    {
        if (xmmFaults)
            std::raise(SIGILL);
    }
    std::uint64_t ReadXcr0() override { return xcr0; }
    sysinfo::CpuIdResult QueryCpuId(std::uint32_t leaf) override
    {
        sysinfo::CpuIdResult result;
        {
            const std::lock_guard lock(*mutex_);
            queries.push_back(leaf);
            if (const auto found = leaves_.find(leaf); found != leaves_.end())
                result = found->second;
            // SIZE_MAX, the value outside a worker, fails this range check and keeps the recorded
            // id. With id 3, a recorded EBX of 0x00020800 reads as 0x03020800.
            if (leaf == 1 && currentProcessor < apicIds.size())
                result.ebx = (result.ebx & 0x00FFFFFF) | (apicIds[currentProcessor] << 24);
        }
        // Raised after the lock is released, since a handler that jumps out of this call would
        // leave the mutex held. The query is noted by then, so a faulting leaf still shows up in
        // queries.
        if (faultingLeaf == leaf)
            std::raise(SIGSEGV);
        return result;
    }

    void Set(std::uint32_t leaf, sysinfo::CpuIdResult result) { leaves_[leaf] = result; }

    bool cpuIdSupported = true;
    bool fpuPresent = true;
    bool xmmFaults = false;
    std::uint64_t xcr0 = 0; // none of the dumps records it
    std::optional<std::uint32_t> faultingLeaf;
    std::vector<std::uint32_t> apicIds; // by processor; empty keeps the recorded value
    std::size_t currentProcessor = SIZE_MAX;
    std::vector<std::uint32_t> queries;

private:
    // Held by pointer because a mutex cannot be moved, while a function may return this object by
    // value.
    std::unique_ptr<std::mutex> mutex_ = std::make_unique<std::mutex>(); // workers query concurrently
    std::map<std::uint32_t, sysinfo::CpuIdResult> leaves_;
};

// A counter at frequency 1000 that advances one count per reading.
class SteppingCounter final : public platform::PerformanceCounter {
public:
    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1000;
        return !failFrequency;
    }
    bool QueryCounter(std::int64_t& count) override
    {
        ++readings;
        // Readings count from 1, so 1 fails the first reading and -1 never matches. A failed
        // reading leaves now where it was.
        if (failAtReading == readings) {
            errno = EPERM;
            return false;
        }
        count = now++;
        return true;
    }

    std::int64_t now = 5000;
    long readings = 0;
    long failAtReading = -1;
    bool failFrequency = false;
};

// Time-stamp counts that run cyclesPerCount times faster than the counter.
class LinkedTimeStamps final : public sysinfo::TimeStampCounter {
public:
    LinkedTimeStamps(const SteppingCounter& counter, std::uint64_t cyclesPerCount)
        : counter_(counter), cyclesPerCount_(cyclesPerCount) {}
    // Reading does not advance the counter. After one counter reading now is 5001, so a ratio of 3
    // gives 15003.
    std::uint64_t Read() override { return static_cast<std::uint64_t>(counter_.now) * cyclesPerCount_; }

private:
    const SteppingCounter& counter_;
    std::uint64_t cyclesPerCount_;
};

// Threads that run at once on the calling thread, with scripted failures;
// it records what was started, joined and detached.
class InlineThreads final : public platform::ThreadSystem {
public:
    InlineThreads(unsigned count, RecordedCpuId& cpuid) : count_(count), cpuid_(cpuid) {}

    unsigned ProcessorCount() override { return count_; }
    int StartPinned(unsigned processor, platform::ThreadRoutine routine, void* argument,
                    platform::ThreadHandle& thread) override
    {
        if (failStartAt == processor)
            return startError;
        cpuid_.currentProcessor = processor;
        // The routine has run to its end before StartPinned returns, so JoinBefore has nothing to
        // wait for and ignores its deadline.
        routine(argument);
        cpuid_.currentProcessor = SIZE_MAX;
        thread = 100 + processor;
        started.push_back(thread);
        return 0;
    }
    std::timespec DeadlineAfter(std::chrono::milliseconds limit) override
    {
        waitLimits.push_back(limit);
        return {};
    }
    int JoinBefore(platform::ThreadHandle thread, const std::timespec&) override
    {
        // Compared with the handle, not the processor number: 102 fails the join of processor 2.
        if (failJoinOf == thread)
            return joinError;
        joined.push_back(thread);
        return 0;
    }
    void Detach(platform::ThreadHandle thread) override { detached.push_back(thread); }

    std::optional<unsigned> failStartAt;
    int startError = EINVAL;
    std::optional<platform::ThreadHandle> failJoinOf;
    int joinError = ETIMEDOUT;
    std::vector<platform::ThreadHandle> started, joined, detached;
    std::vector<std::chrono::milliseconds> waitLimits;

private:
    unsigned count_;
    RecordedCpuId& cpuid_;
};

// Gives the same date and time for whatever tm is passed, so expected text does not depend on the
// day of the run.
class FixedLocale final : public platform::Locale {
public:
    explicit FixedLocale(char separator = '.') : separator_(separator) {}
    char DecimalSeparator() const override { return separator_; }
    std::string ShortDate(const std::tm&) const override { return "22.12.2026"; }
    std::string LongTime(const std::tm&) const override { return "03:09:41"; }

private:
    char separator_;
};

} // namespace sysinfo_test
