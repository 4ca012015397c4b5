/*
 * Drives the Benchmark, Spread Test, Benchmark All and Bench Test handlers with a scripted tick
 * counter, then reads back the report lines and edits they leave. A repetition takes two counter
 * reads and a workload eight repetitions, so one run of an entry makes 48 reads, or 24 calls of
 * nextElapsed. The smallest repetition of a workload, times its weight and divided by the
 * frequency, is rounded to one figure, and the three figures add up to the total that orders the
 * lines. The tests script time through readings, AddSubBenchmark or nextElapsed, and watch the
 * state during a run through onRead, onRepaint and onProgress.
 */
#include "commands/BenchmarkCommand.h"

#include "candidates/StrIComp.h"
#include "commands/FieldSweeps.h"
#include "commands/ReportAnalysis.h"
#include "registry/CandidateRegistry.h"
#include "report/ReportLines.h"

#include "tests/benchmark/BenchmarkTestSupport.h"
#include "tests/support/ScopedGuests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace commands_test {
namespace {

// Chosen so that each weight divides it: a count of n * F / weight ticks is
// exactly n units.
constexpr std::int64_t kExactFrequency = 258LL * 325 * 255;

// The digit is computed from the function pointer because it depends on where the linker put the
// function, so a literal digit could fail in another build.
std::string ReferenceLineStart()
{
    return std::string("StrIComp_RTL\t") + registry::AlignmentDigit(registry::Entries()[0].function);
}

class BenchmarkCommand : public ::testing::Test, public benchmark_test::BenchmarkFixture {};

TEST_F(BenchmarkCommand, AppendsTheResultLineAndShowsTheTotal)
{
    // With this frequency 312 * F / 258 ticks weigh exactly 312, so the expected figures do not
    // hang on rounding. The other two workloads use the weights 325 and 255 in the same way.
    frequency = kExactFrequency;
    counter.AddSubBenchmark(312 * kExactFrequency / 258);
    counter.AddSubBenchmark(145 * kExactFrequency / 325);
    counter.AddSubBenchmark(420 * kExactFrequency / 255);
    std::vector<std::string> captions;
    counter.onRead = [&] { captions.push_back(window.BenchmarkButton.caption); };

    const report::BenchmarkResult result = commands::BenchmarkButtonClick(Context());

    ASSERT_EQ(window.ReportRichEdit.LineCount(), 1);
    EXPECT_EQ(window.ReportRichEdit.Line(0), ReferenceLineStart() + "\t312\t145\t420\t877");
    // The record behind the line keeps every repetition as the counter gave it.
    EXPECT_EQ(result.displayName, "StrIComp_RTL");
    EXPECT_EQ(result.alignmentDigit, registry::AlignmentDigit(registry::Entries()[0].function));
    EXPECT_EQ(result.counterFrequency, kExactFrequency);
    EXPECT_FALSE(result.timingError);
    EXPECT_EQ(result.total, 877);
    // These are the scripted minima. The fixture spreads each over eight repetitions with fixed
    // extras, and the fourth adds nothing, so a result built from the first, the last or the mean
    // repetition would not give the expected record.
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
    // Three workloads of eight repetitions with two reads each make 48. The count also keeps the
    // next check honest, as all_of holds for an empty list of captions.
    EXPECT_EQ(counter.reads, 48);
    EXPECT_TRUE(std::ranges::all_of(captions, [](const std::string& c) { return c == "Running"; }));
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
}

TEST_F(BenchmarkCommand, RebuildsThePrefixChainWithExactly298Draws)
{
    // Two clicks must leave the generator where 596 draws lead. This proves both that every click
    // rebuilds the chain and that nothing else in the run draws from the generator; a single extra
    // draw would shift the seed.
    validation::RandomGenerator expected;
    for (int i = 0; i < 2 * 298; ++i)
        expected.Draw(255);
    commands::BenchmarkButtonClick(Context());
    commands::BenchmarkButtonClick(Context());
    EXPECT_EQ(generator.Seed(), expected.Seed());
    EXPECT_STREQ(dataSets.PrefixChain()[1], "S");
}

TEST_F(BenchmarkCommand, LeavesTheLastResultsOfBothOrdersInTheHiddenEdits)
{
    // The name workload runs last and ends with entry 79 against itself.
    window.J1Edit.text = window.J2Edit.text = "stale";
    // Both edits start with "stale", so the zeros can only come from the run itself.
    commands::BenchmarkButtonClick(Context({1, 1, 1}));
    EXPECT_EQ(window.J1Edit.text, "0");
    EXPECT_EQ(window.J2Edit.text, "0");
}

// One scripted failure of the counter. Reads count through the whole run, 16 to a workload: read
// numbers 0 to 15 belong to the mixed strings, 16 to 31 to the prefix chain and 32 to 47 to the
// names. An even number starts a repetition and an odd one ends it.
struct CounterFailure {
    const char* name;
    // Reads that succeed before the failing one, and what the failing one does.
    int goodReads;
    bool goesBackwards;
    // Workloads whose eight repetitions were all timed before the failure.
    std::size_t timedWorkloads;
};

class BenchmarkFailure : public ::testing::TestWithParam<CounterFailure>, public benchmark_test::BenchmarkFixture {};

TEST_P(BenchmarkFailure, RecordsAFailureLineAndKeepsThePreviousTotal)
{
    const CounterFailure& failure = GetParam();
    // The good readings rise by 1000, so none of them looks like a step back. The failing one is
    // either no reading at all or 0, which lies below every reading before it.
    for (int read = 0; read < failure.goodReads; ++read)
        counter.readings.emplace_back(1000 * (read + 1));
    if (failure.goesBackwards)
        counter.readings.emplace_back(0);
    else
        counter.readings.emplace_back(std::nullopt);
    // The old total and the old result line are there to be kept: a failed run must add its line
    // below and leave both untouched.
    window.RuntimeEdit.text = "123";
    window.ReportRichEdit.AddLine("StrIComp_RTL\t0\t1\t1\t1\t3");

    const report::BenchmarkResult result = commands::BenchmarkButtonClick(Context());

    ASSERT_EQ(window.ReportRichEdit.LineCount(), 2);
    EXPECT_EQ(window.ReportRichEdit.Line(1), ReferenceLineStart() + "\tFailed\t9999\t9999\t9999");
    EXPECT_EQ(result.timingError, failure.goesBackwards ? "Tick counter wrapped around" : "QueryPerformanceCounter failed");
    // A workload that fails keeps no repetitions, not even those already timed. With 15 good reads
    // seven repetitions of the mixed strings were complete, yet the list is expected to be empty.
    for (std::size_t w = 0; w < report::kWorkloadCount; ++w)
        EXPECT_EQ(result.workloads[w].repetitions.size(), w < failure.timedWorkloads ? 8U : 0U) << w;
    EXPECT_EQ(window.RuntimeEdit.text, "123");
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
    // No analysis ran on the failure path.
    EXPECT_EQ(window.SpreadBench1Edit.text, "");
}

// The backward cases need an odd count of good reads, so that the bad reading ends a repetition
// and is compared with its start. After 33 good reads two workloads are complete and the first
// repetition of the names has just begun, which is why two are expected as timed.
INSTANTIATE_TEST_SUITE_P(
    Counter, BenchmarkFailure,
    ::testing::Values(CounterFailure{"FirstReadFails", 0, false, 0},
                      CounterFailure{"EndOfMixedStringsFails", 15, false, 0},
                      CounterFailure{"PrefixChainStartFails", 16, false, 1},
                      CounterFailure{"LastReadFails", 47, false, 2},
                      CounterFailure{"MixedStringsGoBackwards", 1, true, 0},
                      CounterFailure{"NamesGoBackwards", 33, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Validate, then Benchmark: the verdict is a normal line of the pane, not an error.
TEST_F(BenchmarkCommand, AVerdictInThePaneIsNeitherAnErrorNorAFailure)
{
    window.ReportRichEdit.AddLine(ReferenceLineStart() + "\t5\t5\t5\t15");
    window.ReportRichEdit.AddLine("StrIComp_RTL\t0\tPassed");
    const report::BenchmarkResult result = commands::BenchmarkButtonClick(Context());
    EXPECT_FALSE(result.timingError);
    EXPECT_FALSE(result.analysisError);
    // The new line is appended last and then sorted, but only result lines change places: 9 and 15
    // swap around the verdict, which stays in the middle.
    EXPECT_EQ(window.ReportRichEdit.AllLines(),
              (std::vector<std::string>{ReferenceLineStart() + "\t3\t3\t3\t9", "StrIComp_RTL\t0\tPassed",
                                        ReferenceLineStart() + "\t5\t5\t5\t15"}));
    EXPECT_EQ(window.RuntimeEdit.text, "9");
    // The totals 9 and 15 differ by 6, which is half of their mean 12.
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.text, "50.0");
    EXPECT_EQ(window.BenchmarkButton.caption, "Benchmark");
}

TEST_F(BenchmarkCommand, AnErrorInTheAnalysesIsNoFailureLineEither)
{
    // Two totals of 0 for one name make the spread undefined.
    counter.nextElapsed = [] { return 0; };
    window.ReportRichEdit.AddLine(ReferenceLineStart() + "\t0\t0\t0\t0");
    const report::BenchmarkResult result = commands::BenchmarkButtonClick(Context());
    ASSERT_EQ(window.ReportRichEdit.LineCount(), 2);
    EXPECT_EQ(window.ReportRichEdit.Line(1), ReferenceLineStart() + "\t0\t0\t0\t0");
    // The error of the analyses travels in its own field of the result and does not throw out of
    // the click. RaiseAnalysisError turns it into an exception for a caller that wants one, and
    // does nothing when there is none.
    EXPECT_EQ(result.analysisError, "Invalid floating point operation");
    EXPECT_THROW(commands::RaiseAnalysisError(result.analysisError), std::runtime_error);
    EXPECT_NO_THROW(commands::RaiseAnalysisError(std::nullopt));
}

TEST_F(BenchmarkCommand, SortsAndAnalysesAfterASuccessfulRun)
{
    window.ReportRichEdit.AddLine(ReferenceLineStart() + "\t5\t5\t5\t15");
    commands::BenchmarkButtonClick(Context());
    // The new run was appended below the old line, so finding it first shows that the sort took
    // place.
    EXPECT_EQ(window.ReportRichEdit.Line(0), ReferenceLineStart() + "\t3\t3\t3\t9");
    EXPECT_EQ(window.SpreadBench1Edit.text, "9");
    EXPECT_EQ(window.SpreadBench2Edit.text, "15");
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.text, "50.0");
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.color, ui::colors::Red);
}

TEST_F(BenchmarkCommand, SpreadTestAddsTwentySortedRunsAndShowsTheWidestPair)
{
    // Every repetition a little faster than the one before.
    int repetition = 0;
    // Each run is 24 repetitions, so it is 7,200 ticks faster than the one before and its total
    // drops by about 6. The lines therefore arrive in falling order, and the check for a rising
    // order holds only after sorting. The last of the 480 repetitions still takes 56,300 ticks, so
    // time never runs backwards.
    counter.nextElapsed = [&] { return 200'000 - 300 * repetition++; };
    commands::SpreadTestButtonClick(Context());

    const auto& lines = window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), 20u);
    std::vector<double> totals;
    for (const std::string& line : lines) {
        EXPECT_EQ(report::DisplayName(line), "StrIComp_RTL");
        totals.push_back(std::stod(std::string(report::LastField(line))));
    }
    EXPECT_TRUE(std::ranges::is_sorted(totals));
    EXPECT_LT(totals.front(), totals.back());
    EXPECT_EQ(window.SpreadBench1Edit.text, report::TotalText(lines.front()));
    EXPECT_EQ(window.SpreadBench2Edit.text, report::TotalText(lines.back()));
    // The expected text is computed from the first and last totals of the sorted pane, as these
    // are the smallest and the largest and so form the widest pair.
    EXPECT_EQ(window.MaxSpreadBenchPercentageEdit.text,
              platform::FormatOneDecimal(commands::Spread(totals.front(), totals.back()), '.'));
    EXPECT_EQ(window.FunctionNameEdit.text, "StrIComp_RTL");
    EXPECT_GE(repaints, 20);
}

// A guest whose name looks like an alignment copy, in the list after the field.
class SpreadTestOnAGuest : public ::testing::Test {
protected:
    // Declared before the fixture, so it is constructed first and destroyed last: the guest is in
    // the list for as long as the fixture exists. Swapping the two members would break that.
    const support_test::ScopedGuests guests{{"Mine_a"}, &StrIComp};
    benchmark_test::BenchmarkFixture fixture;
};

TEST_F(SpreadTestOnAGuest, PairsItsRunsAsOneEntryAndNeverAsAlignmentCopies)
{
    int repetition = 0;
    fixture.counter.nextElapsed = [&] { return 200'000 - 300 * repetition++; };
    // Guests follow the fixed entries, so the count of fixed entries is the index of the first
    // guest.
    fixture.window.FunctionSelectionRadioGroup.SetItemIndex(registry::FixedEntryCount());
    commands::SpreadTestButtonClick(fixture.Context());

    const auto& lines = fixture.window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), 20u);
    for (const std::string& line : lines)
        EXPECT_EQ(report::DisplayName(line), "Mine_a");
    EXPECT_EQ(fixture.window.FunctionNameEdit.text, "Mine_a");
    // The ordinary spread must be filled while the alignment edits below stay empty, so the run
    // was analysed but not taken for a copy, despite the ending _a.
    EXPECT_NE(fixture.window.MaxSpreadBenchPercentageEdit.text, "");
    // Repeated runs of one field copy would fill the alignment display.
    EXPECT_EQ(fixture.window.AlignFunctionName1Edit.text, "");
    EXPECT_EQ(fixture.window.AlignMaxSpreadBenchPercentageEdit.text, "");
}

class FieldSweep : public ::testing::Test, public benchmark_test::BenchmarkFixture {
protected:
    // Counts the pane's lines by display name. The map is built anew on each call, so it shows the
    // pane at that moment; indexing it with a name that has no line gives 0.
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
    // The callback stands in for writing the file and notes what it finds. By then the caption
    // must be back and every line in the pane, so the write has to come after both.
    commands::BenchmarkAllButtonClick(Context(), 1, [&] {
        ++writes;
        captionAtWrite = window.BenchmarkAllButton.caption;
        linesAtWrite = window.ReportRichEdit.AllLines().size();
    });

    const auto entries = registry::Entries();
    ASSERT_EQ(window.ReportRichEdit.LineCount(), static_cast<int>(entries.size()));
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

// Validate All, then Benchmark All: the verdicts, then the sorted result lines.
TEST_F(FieldSweep, BenchmarkAllAfterVerdictsLeavesThemFirstAndSortsTheResultsBelow)
{
    const auto entries = registry::Entries();
    for (const registry::Entry& entry : entries)
        window.ReportRichEdit.AddLine(report::ValidationLine(entry.displayName, '0', true));
    // Each entry faster than the one before, so that sorting reverses the walk.
    counter.nextElapsed = [&] { return 1'000'000 - 10'000 * window.FunctionSelectionRadioGroup.ItemIndex(); };
    int writes = 0;
    const commands::BenchmarkAllOutcome outcome = commands::BenchmarkAllButtonClick(Context(), 1, [&] { ++writes; });
    const auto& lines = window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), 2 * entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXPECT_EQ(lines[index], report::ValidationLine(entries[index].displayName, '0', true));
        const std::optional<report::ResultFigures> result = report::ReadResultLine(lines[entries.size() + index]);
        ASSERT_TRUE(result) << lines[entries.size() + index];
        // The verdicts fill the first half in the order of the walk, so only the second half is
        // read backwards against the registry.
        EXPECT_EQ(result->displayName, entries[entries.size() - 1 - index].displayName);
    }
    EXPECT_FALSE(outcome.analysisError);
    EXPECT_EQ(writes, 1);
}

// Elapsed ticks by round and workload; each entry keeps per workload the
// smallest: 10,000, 10,000 and 20,000 ticks, weighing 3, 3 and 5.
TEST_F(FieldSweep, BenchmarkAllInRoundsAlternatesDirectionAndKeepsEachWorkloadsFastest)
{
    // The best times are spread over the rounds so that no single round gives the expected line.
    // The second round alone would give 3, 10 and 5; only the minimum taken per workload gives 3,
    // 3 and 5.
    const std::int64_t elapsed[3][3] = {{20'000, 20'000, 20'000}, {10'000, 30'000, 20'000}, {30'000, 10'000, 40'000}};
    std::vector<int> order;
    int round = -1;
    int repetition = 0;
    // Progress is reported before an entry's first repetition, and nextElapsed relies on that: it
    // indexes the table by the round set here and by the repetitions counted since. Without the
    // reset the second entry would run past the three workloads.
    window.onProgress = [&](const ui::ProgressStep& step) {
        order.push_back(window.FunctionSelectionRadioGroup.ItemIndex());
        round = step.stage;
        repetition = 0;
        EXPECT_EQ(step.stages, 3);
    };
    // The noise gauge times the reference once more in the last 8 repetitions.
    const int sweepRepetitions = 3 * 24 * static_cast<int>(registry::Entries().size());
    int calls = 0;
    counter.nextElapsed = [&] {
        // The gauge reports no progress step, so its repetitions would count on from 24 and 24 / 8
        // is no column of the table. This branch answers them with a fixed time instead.
        if (calls++ >= sweepRepetitions)
            return std::int64_t{10'000};
        return elapsed[round][repetition++ / 8];
    };
    std::size_t linesAtWrite = 0;
    const commands::BenchmarkAllOutcome outcome = commands::BenchmarkAllButtonClick(
        Context(), 3, [&] { linesAtWrite = window.ReportRichEdit.AllLines().size(); });

    const auto entries = registry::Entries();
    const int count = static_cast<int>(entries.size());
    ASSERT_EQ(order.size(), 3 * entries.size());
    // The middle round walks from the last entry to the first, the other two from first to last.
    for (int place = 0; place < count; ++place) {
        EXPECT_EQ(order[place], place);
        EXPECT_EQ(order[count + place], count - 1 - place);
        EXPECT_EQ(order[2 * count + place], place);
    }
    const auto& lines = window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), entries.size());
    EXPECT_EQ(linesAtWrite, entries.size());
    // All totals are 11, so the lines must stay in registry order through the sort, and there is
    // one line per entry, not one per round.
    for (int index = 0; index < count; ++index)
        EXPECT_EQ(lines[index], std::string(entries[index].displayName) + '\t' +
                                    registry::AlignmentDigit(entries[index].function) + "\t3\t3\t5\t11");
    EXPECT_EQ(window.RuntimeEdit.text, "11");
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), count - 1);
    EXPECT_EQ(window.BenchmarkAllButton.caption, "Benchmark All");
    EXPECT_FALSE(outcome.analysisError);
    // The first round's names took 20,000 ticks, weighing 5; the gauge's 10,000 weigh 3.
    EXPECT_EQ(outcome.noise.before, 5);
    EXPECT_EQ(outcome.noise.after, 3);
    EXPECT_EQ(calls, 8 + sweepRepetitions);
}

TEST_F(FieldSweep, BenchmarkAllInRoundsGivesAFailureLineToAnEntryThatFailedInAnyRound)
{
    int steps = 0;
    window.onProgress = [&](const ui::ProgressStep&) { ++steps; };
    // The counter fails once, in the second round's timing of the last entry (its first there).
    counter.onRead = [&] {
        if (steps == static_cast<int>(registry::Entries().size()) + 1 && counter.readings.empty())
            counter.readings.assign(static_cast<std::size_t>(counter.reads) + 1, std::nullopt);
    };
    commands::BenchmarkAllButtonClick(Context(), 2, [] {});
    const auto& lines = window.ReportRichEdit.AllLines();
    ASSERT_EQ(lines.size(), registry::Entries().size());
    // The entry had a good first round, yet one failure in any round outweighs it. Its total of
    // 9999 sorts it to the end.
    EXPECT_EQ(lines.back(), std::string(registry::Entries().back().displayName) + '\t' +
                                registry::AlignmentDigit(registry::Entries().back().function) +
                                "\tFailed\t9999\t9999\t9999");
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return report::LastField(line) == "9999"; }), 1);
}

// The gauge starts from the reference's run in the sweep and costs the
// sweep only one more timing of one workload.
TEST_F(FieldSweep, BenchmarkAllGaugesTheReferenceByItsRunInTheSweepAndOneShortTimingAfter)
{
    int calls = 0;
    const int sweepCalls = 24 * static_cast<int>(registry::Entries().size());
    // The sweep runs at 40,000 ticks throughout and only the eight repetitions after it at 44,000,
    // so the two gauge figures can be told apart.
    counter.nextElapsed = [&] { return calls++ < sweepCalls ? 40'000 : 44'000; };
    const commands::BenchmarkAllOutcome outcome = commands::BenchmarkAllButtonClick(Context(), 1, [] {});
    EXPECT_EQ(calls, sweepCalls + 8);
    // 0.04 s on the names weighs 10.2, 0.044 s 11.22: a drift of 10%, not beyond.
    EXPECT_EQ(outcome.noise.before, 10);
    EXPECT_EQ(outcome.noise.after, 11);
    EXPECT_FALSE(outcome.noise.ExceedsWarningLimit());
    EXPECT_EQ(window.ReportRichEdit.LineCount(), static_cast<int>(registry::Entries().size()));

    struct Case {
        const char* failing;
        int failingRead; // counted from the command's first read
    };
    // Each repetition reads the counter twice, so this is the number of the first read after the
    // sweep. The reference is entry 0 and is timed first, which is why its own failing read is 0.
    const int sweepReads = 2 * sweepCalls;
    for (const Case row : {Case{"the reference's run in the sweep", 0}, Case{"the timing after it", sweepReads}}) {
        SCOPED_TRACE(row.failing);
        // A counter that fails once for the gauge leaves the sweep its lines.
        window.ReportRichEdit.Clear();
        // The counter's read count is not reset between the commands, so the failing read is
        // placed relative to where it stands now.
        const int failingRead = counter.reads + row.failingRead;
        counter.onRead = [&] {
            if (counter.reads == failingRead)
                counter.readings.assign(static_cast<std::size_t>(failingRead) + 1, std::nullopt);
        };
        const commands::BenchmarkAllOutcome failed = commands::BenchmarkAllButtonClick(Context(), 1, [] {});
        EXPECT_EQ(failed.noise.error, "QueryPerformanceCounter failed");
        // The line count stays full in both cases: a failed reference run still leaves its failure
        // line, and a failed gauge adds none.
        EXPECT_EQ(window.ReportRichEdit.LineCount(), static_cast<int>(registry::Entries().size()));
    }
}

TEST_F(FieldSweep, BenchTestRunsFiveSweepsAndTheFirstFiveEntriesOnceMore)
{
    commands::BenchTestButtonClick(Context());
    const auto entries = registry::Entries();
    // Five sweeps give 5n lines and the five extra runs 5 more.
    EXPECT_EQ(window.ReportRichEdit.LineCount(), 5 * (static_cast<int>(entries.size()) + 1));
    const auto runs = RunsPerName();
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(runs.at(entries[i].displayName), i < 5 ? 6 : 5) << entries[i].displayName;
    // The selection ends on entry 4 and not on the last entry, so the extra run of the fifth entry
    // comes after the last sweep.
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), 4);
    EXPECT_EQ(registry::CurrentCandidate(), entries[4].function);
    EXPECT_EQ(window.BenchTestButton.caption, "Bench Test");
}

} // namespace
} // namespace commands_test
