/*
 * Builds fixed inputs for the JSON tests: a context with known machine facts and a benchmark run
 * whose times follow a formula. Nothing comes from the clock or the machine, so the composed text
 * can be compared with a golden file and the statistics worked out by hand.
 */
#pragma once

#include "json/JsonRun.h"

namespace json_test {

// A machine with known facts.
inline json::JsonRunContext FixtureContext()
{
    json::JsonRunContext context;
    context.date = "2026-12-22T09:08:11+01:00";
    context.hostName = "bench-host";
    context.executable = "/opt/dovi/DovIZuraVU";
    context.logicalProcessors = 4;
    context.clockMhz = 1600.4;
    context.frequencyScaling = true;
    context.caches = {{"Data", 1, 32768, 2}, {"Unified", 2, 524288, 2}};
    context.loadAverages = {0.5, 1.25, 2};
    context.buildType = "release";
    context.machine.machineTag = "Dothan";
    context.machine.processor = "Intel(R) Pentium(R) M processor 1.60GHz, 1600.4 MHz";
    context.machine.operatingSystem = "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0)";
    context.machine.programVersion = "1.3.1";
    context.machine.compiler = "GCC12.2.0";
    context.machine.compilerSettings = "R- Q- O+";
    return context;
}

// A run of one entry whose workload w took (w + 1) * 1000, then (w + 1) *
// 1000 + 100 * r ns for repetition r, over 10 calls.
inline report::BenchmarkRunRecord FixtureRun(const std::string& name, int entryIndex, int repetitions)
{
    report::BenchmarkRunRecord run;
    run.outcome.displayName = name;
    run.outcome.alignmentDigit = 'C';
    run.entryIndex = entryIndex;
    run.command = "Benchmark";
    const char* const workloads[] = {"mixed", "prefix", "names"};
    for (int w = 0; w < 3; ++w) {
        report::WorkloadRecord workload{workloads[w], 10, {}, {}};
        // For example, repetition 1 of "prefix" (w = 1) takes 2000 + 100 = 2100 ns, or 210 ns per
        // call.
        for (int r = 0; r < repetitions; ++r)
            workload.repetitionNanoseconds.push_back((w + 1) * 1000.0 + 100.0 * r);
        run.workloads.push_back(workload);
    }
    // The total is the sum of the three weighted figures: 312 + 145 + 420 = 877.
    run.outcome.weighted = {312, 145, 420};
    run.outcome.total = 877;
    return run;
}

} // namespace json_test
