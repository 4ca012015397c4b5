/*
 * Gathers the routines to time on real-data workloads, has them timed on one processor and
 * condenses the samples into a record for the report. RunRealDataBenchmark hands the same routines
 * and workloads first to TimeRealData and then to SummarizeRealData. Nothing in the samples names
 * its routine: they are matched by position alone, so neither list may be reordered between the
 * two steps.
 */
#include "commands/RealDataBenchmark.h"

#include "guests/RealDataGuest.h"
#include "modern/VectorUsability.h"
#include "platform/CallingThreadPin.h"
#include "registry/CandidateRegistry.h"

#include <strings.h>

#include <algorithm>

namespace commands {

std::vector<benchmarking::TimedRoutine> RealDataRoutines()
{
    std::vector<benchmarking::TimedRoutine> routines;
    for (int index = 0; index < registry::EntryCount(); ++index) {
        const registry::Entry& entry = registry::Entries()[static_cast<std::size_t>(index)];
        routines.push_back({entry.displayName, entry.function, false});
        // A guest's timing object is shared through the routine: SummarizeRealData later reads the
        // alignment digit and any failure from it.
        if (const guests::ApartGuest* guest = guests::ApartGuestAt(index))
            routines.back().elsewhere = std::make_shared<guests::RealDataGuest>(*guest, registry::AlignmentDigit(entry));
    }
    for (const modern::VectorRoutine& vector : modern::VectorRoutines()) {
        // Compared by function address, not by name, so a vector routine already registered under
        // another name is not timed twice.
        const bool listed = std::ranges::any_of(registry::Entries(),
                                                [&](const registry::Entry& entry) { return entry.function == vector.function; });
        if (!listed && modern::FeatureUsable(vector.feature, sysinfo::SystemCpuIdSource()))
            routines.push_back({std::string(vector.name), vector.function, false});
    }
    routines.push_back({kOutsideRoutineName, &::strcasecmp, true});
    return routines;
}

report::RealDataRun SummarizeRealData(std::span<const benchmarking::TimedRoutine> routines,
                                      std::span<const benchmarking::RealDataWorkload> workloads,
                                      const benchmarking::RealDataSamples& samples)
{
    report::RealDataRun run;
    for (const benchmarking::RealDataWorkload& workload : workloads) {
        const auto calls = static_cast<std::int64_t>(2 * workload.pairs.size());
        // An empty workload gets 0, since 0.0 / 0.0 would put a NaN in the record. The divisor is
        // the pairs, not the doubled calls: 500 pairs with 6000 bytes give 1000 calls and 12
        // bytes.
        const double bytesPerCall =
            workload.pairs.empty() ? 0 : static_cast<double>(workload.bytesCompared) / static_cast<double>(workload.pairs.size());
        run.workloads.push_back({workload.name, workload.description, workload.longStrings, calls, bytesPerCall});
    }
    // Stops at the shorter of the two, so a routine without samples gets no row.
    for (std::size_t index = 0; index < routines.size() && index < samples.size(); ++index) {
        const benchmarking::TimedRoutine& routine = routines[index];
        report::RealDataRow row{routine.name,
                                routine.elsewhere ? routine.elsewhere->AlignmentDigit()
                                                  : registry::AlignmentDigit(routine.function),
                                routine.outside, {}};
        // A failed row is added without cells, whatever samples came with it, and does not count
        // towards the repetitions.
        if (routine.elsewhere && !routine.elsewhere->Failure().empty()) {
            row.failure = routine.elsewhere->Failure();
            run.rows.push_back(std::move(row));
            continue;
        }
        for (const std::vector<double>& cell : samples[index]) {
            const benchmarking::Quartiles quartiles = benchmarking::QuartilesOf(cell);
            row.cells.push_back({cell, quartiles.lower, quartiles.median, quartiles.upper});
            // The record holds the longest cell's count: cells of 5 and 7 repetitions give 7.
            run.repetitions = std::max(run.repetitions, static_cast<int>(cell.size()));
        }
        run.rows.push_back(std::move(row));
    }
    return run;
}

report::RealDataRun RunRealDataBenchmark(std::span<const benchmarking::TimedRoutine> routines,
                                         const benchmarking::RepetitionDone& done)
{
    const std::vector<benchmarking::RealDataWorkload> workloads = benchmarking::RealDataWorkloads();
    // Declared before the timing call and alive until the return, so the pin spans every
    // repetition timed from this thread.
    const platform::CallingThreadPin pin;
    report::RealDataRun run =
        SummarizeRealData(routines, workloads,
                          benchmarking::TimeRealData(routines, workloads, benchmarking::kRealDataRepetitions,
                                                     benchmarking::MonotonicNanoseconds, done));
    run.processor = pin.Processor();
    return run;
}

} // namespace commands
