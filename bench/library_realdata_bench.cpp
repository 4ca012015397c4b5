// The library's dispatched stricomp beside every routine it carries that
// this processor runs (called through its pointer) and the C library's strcasecmp, in one run on the
// real-data workloads the program's --benchmark-data times, with the same
// timing policy: each figure the median of the repetitions, the routines in
// a rotating order, the thread pinned to one processor. Prints per routine
// and workload the ratio of its median to the dispatched call's (below 1 is
// faster), and the geometric mean over the workloads:
//   taskset -c 3 build/bench/library_realdata_bench [REPETITIONS]

#include "stricomp.h"

#include "benchmark/RealDataSets.h"
#include "benchmark/RealDataTiming.h"
#include "platform/CallingThreadPin.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRepetitions = 21;

std::vector<benchmarking::TimedRoutine> Routines()
{
    std::vector<benchmarking::TimedRoutine> routines{{"stricomp (dispatched)", &stricomp}};
    const struct stricomp_routine* carried = stricomp_routines();
    for (std::size_t index = 0; index < stricomp_routine_count(); ++index)
        if (stricomp_routine_usable(index))
            routines.push_back({carried[index].name, carried[index].function});
    routines.push_back({"C library strcasecmp", &::strcasecmp, true});
    return routines;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : kDefaultRepetitions;
    if (repetitions < 1) {
        std::fprintf(stderr, "usage: %s [REPETITIONS]\n", argv[0]);
        return 2;
    }
    const std::vector<benchmarking::RealDataWorkload> workloads = benchmarking::RealDataWorkloads();
    const std::vector<benchmarking::TimedRoutine> routines = Routines();
    const platform::CallingThreadPin pin;
    const benchmarking::RealDataSamples samples =
        benchmarking::TimeRealData(routines, workloads, repetitions, benchmarking::MonotonicNanoseconds);

    std::vector<std::vector<double>> medians(routines.size());
    for (std::size_t routine = 0; routine < routines.size(); ++routine)
        for (const std::vector<double>& cell : samples[routine])
            medians[routine].push_back(benchmarking::QuartilesOf(cell).median);

    std::printf("stricomp dispatches to %s (%s); processor %d; median of %d repetitions\n", stricomp_active_name(),
                stricomp_active_reason_text(), pin.Processor().value_or(-1), repetitions);
    std::printf("%-24s", "dispatched ns/call");
    for (std::size_t workload = 0; workload < workloads.size(); ++workload)
        std::printf(" %14.2f", medians[0][workload]);
    std::printf("\n\n%-24s", "ratio to dispatched");
    for (const benchmarking::RealDataWorkload& workload : workloads)
        std::printf(" %14s", workload.name.c_str());
    std::printf(" %14s\n", "geomean");
    std::size_t fastest = 1;
    double fastestMean = 0;
    for (std::size_t routine = 0; routine < routines.size(); ++routine) {
        std::printf("%-24s", routines[routine].name.c_str());
        double logs = 0;
        for (std::size_t workload = 0; workload < workloads.size(); ++workload) {
            const double ratio = medians[routine][workload] / medians[0][workload];
            logs += std::log(ratio);
            std::printf(" %14.3f", ratio);
        }
        const double mean = std::exp(logs / static_cast<double>(workloads.size()));
        std::printf(" %14.3f\n", mean);
        const bool carried = routine > 0 && !routines[routine].outside;
        if (carried && (fastestMean == 0 || mean < fastestMean)) {
            fastest = routine;
            fastestMean = mean;
        }
    }
    // The goal: the dispatched call within 5% of the fastest carried routine
    // over the workloads, and within 10% on each.
    double worst = 0;
    for (std::size_t workload = 0; workload < workloads.size(); ++workload)
        worst = std::max(worst, medians[0][workload] / medians[fastest][workload]);
    std::printf("\nfastest carried routine: %s; dispatched / it: %.3f in the geometric mean, at most %.3f on a "
                "workload\n",
                routines[fastest].name.c_str(), 1 / fastestMean, worst);
    return 0;
}
