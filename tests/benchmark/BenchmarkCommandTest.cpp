/*
 * Runs the benchmark button handlers against a window model and a scripted tick counter, then
 * reads the outcome back from report lines, edit boxes and captions. A single run times three
 * workloads, appends a tab-separated line, shows the total, then sorts and analyses the report; a
 * failure while timing, sorting or analysing adds a line of 9999 values. Later tests cover the
 * commands that repeat this path: twenty runs of one function, one sweep over the registry, and
 * five sweeps with extra runs. The fixture selects entry 0, so single runs measure the reference.
 */
#include "benchmark/BenchmarkCommand.h"

#include "benchmark/FieldSweeps.h"
#include "benchmark/ReportAnalysis.h"
#include "registry/CandidateRegistry.h"
#include "report/ReportLines.h"

#include "BenchmarkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchmark_test {
namespace {

// Chosen so that each weight divides it: a count of n * F / weight ticks is
// exactly n units.
constexpr std::int64_t kExactFrequency = 258LL * 325 * 255;

std::string ReferenceLineStart()
{
    return std::string("StrIComp_RTL\t") + registry::AlignmentDigit(registry::Entries()[0].function);
}

class BenchmarkCommand : public ::testing::Test, public BenchmarkFixture {};

TEST_F(BenchmarkCommand, AppendsTheResultLineAndShowsTheTotal)
{
    frequency = kExactFrequency;
    // Undoes the weighting: 312 * F / 258 ticks at frequency F last 312 / 258 s, and times 258
    // that is 312. The calls follow the order in which the workloads are timed: mixed strings,
    // prefix chain, names.
    counter.AddSubBenchmark(312 * kExactFrequency / 258);
    counter.AddSubBenchmark(145 * kExactFrequency / 325);
    counter.AddSubBenchmark(420 * kExactFrequency / 255);
    std::vector<std::string> captions;
    // Samples the caption while the handler is still at work; once it has returned, the caption is
    // already back to normal.
    counter.onRead = [&] { captions.push_back(window.BenchmarkButton.caption); };

    const report::BenchmarkResult result = benchmarking::BenchmarkButtonClick(Context());

    ASSERT_EQ(window.ReportRichEdit.LineCount(), 1);
    EXPECT_EQ(window.ReportRichEdit.Line(0), ReferenceLineStart() + "\t312\t145\t420\t877");
    // The record behind the line keeps every repetition as the counter gave it.
    EXPECT_EQ(result.displayName, "StrIComp_RTL");
    EXPECT_EQ(result.alignmentDigit, registry::AlignmentDigit(registry::Entries()[0].function));
    EXPECT_EQ(result.counterFrequency, kExactFrequency);
    EXPECT_FALSE(result.timingError);
    EXPECT_EQ(result.total, 877);
    const std::int64_t smallest[] = {312 * kExactFrequency / 258, 145 * kExactFrequency / 325,
                                     420 * kExactFrequency / 255};
    const std::int32_t weighted[] = {312, 145, 420};
    for (std::size_t w = 0; w < report::kWorkloadCount; ++w) {
        const std::int64_t s = smallest[w];
        EXPECT_EQ(result.workloads[w].repetitions,
                  (std::vector<std::int64_t>{s + 7, s + 3, s + 90, s, s + 1, s + 250, s + 12, s + 5}));
        EXPECT_EQ(result.workloads[w].weighted, weighted[w]);
    }
    EXPECT_EQ(window.RuntimeEdit.text, "877");
    // 3 workloads * 8 repetitions * 2 reads, a start and an end. This also backs the caption check
    // below, since all_of is true for an empty list.
    EXPECT_EQ(counter.reads, 48);
    EXPECT_TRUE(std::ranges::all_of(captions, [](const std::string& c) { return c == "Running"; }));
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
}

TEST_F(BenchmarkCommand, RebuildsThePrefixChainWithExactly298Draws)
{
    // Each click draws one value for each of the chain entries 2 to 299, so two clicks use 596.
    // Comparing seeds catches a draw too many or too few, and a click that skips the rebuild.
    validation::RandomGenerator expected;
    for (int i = 0; i < 2 * 298; ++i)
        expected.Draw(255);
    benchmarking::BenchmarkButtonClick(Context());
    benchmarking::BenchmarkButtonClick(Context());
    EXPECT_EQ(generator.Seed(), expected.Seed());
    EXPECT_STREQ(dataSets.PrefixChain()[1], "S");
}

TEST_F(BenchmarkCommand, LeavesTheLastResultsOfBothOrdersInTheHiddenEdits)
{
    // The name workload runs last and ends with entry 79 against itself.
    window.J1Edit.text = window.J2Edit.text = "stale";
    benchmarking::BenchmarkButtonClick(Context({1, 1, 1}));
    // The edits held "stale" before, so a "0" can only come from this run: equal strings compare
    // as 0.
    EXPECT_EQ(window.J1Edit.text, "0");
    EXPECT_EQ(window.J2Edit.text, "0");
}

struct CounterFailure {
    const char* name;
    // Reads that succeed before the failing one, and what the failing one does.
    int goodReads;
    // Goes with an odd goodReads: reads alternate between start and end, so the 0 then arrives as
    // an end, below its start. As a start it would be followed by a later clock value and give a
    // positive elapsed count.
    bool goesBackwards;
    // Workloads whose eight repetitions were all timed before the failure.
    std::size_t timedWorkloads;
};

class BenchmarkFailure : public ::testing::TestWithParam<CounterFailure>, public BenchmarkFixture {};

TEST_P(BenchmarkFailure, RecordsAFailureLineAndKeepsThePreviousTotal)
{
    const CounterFailure& failure = GetParam();
    for (int read = 0; read < failure.goodReads; ++read)
        counter.readings.emplace_back(1000 * (read + 1));
    if (failure.goesBackwards)
        counter.readings.emplace_back(0);
    else
        counter.readings.emplace_back(std::nullopt);
    window.RuntimeEdit.text = "123";
    window.ReportRichEdit.AddLine("StrIComp_RTL\t0\t1\t1\t1\t3");

    const report::BenchmarkResult result = benchmarking::BenchmarkButtonClick(Context());

    ASSERT_EQ(window.ReportRichEdit.LineCount(), 2);
    EXPECT_EQ(window.ReportRichEdit.Line(1), ReferenceLineStart() + "\tFailed\t9999\t9999\t9999");
    EXPECT_EQ(result.timingError, failure.goesBackwards ? "Tick counter wrapped around" : "QueryPerformanceCounter failed");
    // Repetitions reach the record only as a complete set of eight: EndOfMixedStringsFails has
    // timed seven and started the eighth, yet leaves none.
    for (std::size_t w = 0; w < report::kWorkloadCount; ++w)
        EXPECT_EQ(result.workloads[w].repetitions.size(), w < failure.timedWorkloads ? 8U : 0U) << w;
    EXPECT_EQ(window.RuntimeEdit.text, "123");
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
    // No analysis ran on the failure path.
    EXPECT_EQ(window.SpreadBench1Edit.text, "");
}

// Each workload takes 16 reads. Counted from 0, read 15 ends the eighth mixed-strings repetition,
// read 16 opens the prefix chain and read 47 is the last. After 33 good reads the names workload
// has its first start, at 33,000, and then gets 0 as the end.
INSTANTIATE_TEST_SUITE_P(
    Counter, BenchmarkFailure,
    ::testing::Values(CounterFailure{"FirstReadFails", 0, false, 0},
                      CounterFailure{"EndOfMixedStringsFails", 15, false, 0},
                      CounterFailure{"PrefixChainStartFails", 16, false, 1},
                      CounterFailure{"LastReadFails", 47, false, 2},
                      CounterFailure{"MixedStringsGoBackwards", 1, true, 0},
                      CounterFailure{"NamesGoBackwards", 33, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenchmarkCommand, AnErrorInTheSortLeavesBothTheResultAndTheFailureLine)
{
    // The last field here is text, not a total, so the sort that follows the timing fails. By then
    // the result line and the runtime are in place, and the failure line is added after them.
    window.ReportRichEdit.AddLine("StrIComp_RTL\t0\tPassed");
    // The timing itself succeeded: the record says so.
    EXPECT_FALSE(benchmarking::BenchmarkButtonClick(Context()).timingError);
    EXPECT_EQ(window.ReportRichEdit.AllLines(),
              (std::vector<std::string>{"StrIComp_RTL\t0\tPassed", ReferenceLineStart() + "\t3\t3\t3\t9",
                                        ReferenceLineStart() + "\tFailed\t9999\t9999\t9999"}));
    // Each workload is rounded before the sum: 0.01 s at weights 258, 325 and 255 gives 2.58, 3.25
    // and 2.55, each 3, so 9. The unrounded sum of 8.38 would show as 8.
    EXPECT_EQ(window.RuntimeEdit.text, "9");
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
}

TEST_F(BenchmarkCommand, AnErrorInTheAnalysesTakesTheFailurePath)
{
    // Two totals of 0 for one name make the spread undefined.
    counter.nextElapsed = [] { return 0; };
    // Carries the same name as the coming run, so that the two zero totals form a pair.
    window.ReportRichEdit.AddLine(ReferenceLineStart() + "\t0\t0\t0\t0");
    benchmarking::BenchmarkButtonClick(Context());
    ASSERT_EQ(window.ReportRichEdit.LineCount(), 3);
    EXPECT_EQ(window.ReportRichEdit.Line(1), ReferenceLineStart() + "\t0\t0\t0\t0");
    EXPECT_EQ(window.ReportRichEdit.Line(2), ReferenceLineStart() + "\tFailed\t9999\t9999\t9999");
}

TEST_F(BenchmarkCommand, SortsAndAnalysesAfterASuccessfulRun)
{
    window.ReportRichEdit.AddLine(ReferenceLineStart() + "\t5\t5\t5\t15");
    benchmarking::BenchmarkButtonClick(Context());
    EXPECT_EQ(window.ReportRichEdit.Line(0), ReferenceLineStart() + "\t3\t3\t3\t9");
    EXPECT_EQ(window.SpreadBench1Edit.text, "9");
    EXPECT_EQ(window.SpreadBench2Edit.text, "15");
    // The difference of 6, taken over 12, the mean of 9 and 15, gives 50.0.
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.text, "50.0");
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.color, ui::colors::Red);
}

TEST_F(BenchmarkCommand, SpreadTestAddsTwentySortedRunsAndShowsTheWidestPair)
{
    // Every repetition a little faster than the one before.
    int repetition = 0;
    // Twenty runs of 24 repetitions take 480 steps, so the last elapsed count is 200,000 - 300 *
    // 479 = 56,300, still positive. The totals fall from run to run, so the ascending check below
    // holds only if the lines were sorted.
    counter.nextElapsed = [&] { return 200'000 - 300 * repetition++; };
    benchmarking::SpreadTestButtonClick(Context());

    const auto& lines = window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), 20u);
    std::vector<double> totals;
    for (const std::string& line : lines) {
        EXPECT_EQ(report::DisplayName(line), "StrIComp_RTL");
        totals.push_back(std::stod(std::string(report::LastField(line))));
    }
    EXPECT_TRUE(std::ranges::is_sorted(totals));
    EXPECT_LT(totals.front(), totals.back());
    // With a single name in a sorted report, the widest pair is the first and the last line.
    EXPECT_EQ(window.SpreadBench1Edit.text, report::TotalText(lines.front()));
    EXPECT_EQ(window.SpreadBench2Edit.text, report::TotalText(lines.back()));
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.text,
              platform::FormatOneDecimal(benchmarking::Spread(totals.front(), totals.back()), '.'));
    EXPECT_EQ(window.FunctionNameEdit.text, "StrIComp_RTL");
    EXPECT_GE(repaints, 20);
}

class FieldSweep : public ::testing::Test, public BenchmarkFixture {
protected:
    // Counts lines, not successful runs: a failure line carries the name too and would be counted.
    std::map<std::string, int> RunsPerName() const
    {
        std::map<std::string, int> runs;
        for (const std::string& line : window.ReportRichEdit.AllLines())
            ++runs[std::string(report::DisplayName(line))];
        return runs;
    }
};

TEST_F(FieldSweep, BenchmarkAllTimesEveryEntryThenWritesTheFile)
{
    std::vector<std::string> captionsAtRepaint;
    window.onRepaint = [&] { captionsAtRepaint.push_back(window.BenchmarkAllButton.caption); };
    int writes = 0;
    std::string captionAtWrite;
    std::size_t linesAtWrite = 0;
    // The callback takes the place of writing the file. It must be called once, with the last line
    // already in the report and the caption restored.
    benchmarking::BenchmarkAllButtonClick(Context(), [&] {
        ++writes;
        captionAtWrite = window.BenchmarkAllButton.caption;
        linesAtWrite = window.ReportRichEdit.AllLines().size();
    });

    const auto entries = registry::Entries();
    ASSERT_EQ(window.ReportRichEdit.LineCount(), static_cast<int>(entries.size()));
    // Indexing the returned map turns a missing name into 0, so an entry without a run fails the
    // check instead of throwing.
    for (const registry::Entry& entry : entries)
        EXPECT_EQ(RunsPerName()[entry.displayName], 1) << entry.displayName;
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(captionAtWrite, "Benchmark All");
    EXPECT_EQ(linesAtWrite, entries.size());
    ASSERT_FALSE(captionsAtRepaint.empty());
    EXPECT_EQ(captionsAtRepaint.front(), "Running");
    EXPECT_GE(captionsAtRepaint.size(), entries.size() + 1);
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), static_cast<int>(entries.size()) - 1);
    EXPECT_EQ(registry::CurrentCandidate(), entries.back().function);
}

TEST_F(FieldSweep, BenchmarkAllOverAValidationLineAddsAFailureLineToEveryRun)
{
    window.ReportRichEdit.AddLine("StrIComp_RTL\t0\tPassed");
    benchmarking::BenchmarkAllButtonClick(Context(), [] {});
    const auto& lines = window.ReportRichEdit.AllLines();
    // One validation line, then a result and a failure line per run. The failing sort leaves the
    // order alone, which is why the pairs sit at 1 + 2 * run and 2 + 2 * run. One run's failure
    // does not end the sweep.
    ASSERT_EQ(lines.size(), 1 + 2 * registry::Entries().size());
    for (std::size_t run = 0; run < registry::Entries().size(); ++run) {
        EXPECT_EQ(report::LastField(lines[1 + 2 * run]), "9");
        EXPECT_EQ(report::LastField(lines[2 + 2 * run]), "9999");
    }
}

TEST_F(FieldSweep, BenchTestRunsFiveSweepsAndTheFirstFiveEntriesOnceMore)
{
    benchmarking::BenchTestButtonClick(Context());
    const auto entries = registry::Entries();
    // Five sweeps over n entries give 5 * n lines and the extra runs 5 more. Entry 4 is the last
    // one run and stays selected.
    EXPECT_EQ(window.ReportRichEdit.LineCount(), 5 * (static_cast<int>(entries.size()) + 1));
    const auto runs = RunsPerName();
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(runs.at(entries[i].displayName), i < 5 ? 6 : 5) << entries[i].displayName;
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), 4);
    EXPECT_EQ(registry::CurrentCandidate(), entries[4].function);
    EXPECT_EQ(window.BenchTestButton.caption, "Bench Test");
}

} // namespace
} // namespace benchmark_test
