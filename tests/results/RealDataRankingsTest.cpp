/*
 * Works figures by hand and checks that they come out the same in rankings, winners, text, CSV,
 * JSON, web pages and the database. The ranking tests take Fixture's tags and real-data runs
 * through ComputeRankings and read the result or a report made from it. The site and store tests
 * write a report run into a database in the test's scratch folder, read it back with
 * ReadRealDataRuns and, for rankings, reduce it with TagRealDataOf. Most expected strings follow
 * from the numbers in RealDataRun or in the test's own cells, so a changed figure needs its
 * expectations worked again.
 */
#include "platform/FileReader.h"
#include "json/JsonRun.h"
#include "results/Import.h"
#include "results/RankingReport.h"
#include "results/Rankings.h"
#include "results/RealDataJsonReader.h"
#include "results/RealDataStore.h"
#include "results/Schema.h"
#include "results/SiteWriter.h"
#include "results/Winners.h"
#include "tests/results/ResultsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace results_test {
namespace {

using results::RealDataFigure;
using results::TagRealData;
using results::TagRuns;

// Fills only the fields given here; whatever else the origin holds keeps its default. Tests that
// store a run twice rely on equal arguments giving equal origins.
results::RealDataOrigin Origin(std::string tag, std::string processor, std::string system, std::string version,
                               std::string date)
{
    results::RealDataOrigin origin;
    origin.machine.machineTag = std::move(tag);
    origin.machine.processor = std::move(processor);
    origin.machine.operatingSystem = std::move(system);
    origin.machine.programVersion = std::move(version);
    origin.date = std::move(date);
    return origin;
}

// One real-data run over two workloads, worked by hand. Fastest per
// workload: 1 and 1. Geometric means: X_a sqrt(1 * 2) = 1.4142, X_b
// sqrt(4 * 1) = 2, Y sqrt(2 * 2) = 2, the reference sqrt(8 * 4) = 5.6569.
std::vector<RealDataFigure> RealDataRun(double scale)
{
    // The scale multiplies every figure of the run, so the ratios to a workload's fastest do not
    // move: at scale 3 X_a takes 6 on w2 against X_b's 3, still 2.
    return {{"X_a", "w1", 1 * scale}, {"X_b", "w1", 4 * scale}, {"Y", "w1", 2 * scale},
            {"StrIComp_RTL", "w1", 8 * scale}, {"X_a", "w2", 2 * scale}, {"X_b", "w2", 1 * scale},
            {"Y", "w2", 2 * scale}, {"StrIComp_RTL", "w2", 4 * scale}};
}

// Tag A: Benchmark All crowns Y, real data X. Tag B has real data only, and
// X failed there. Tag C has no real data.
struct Fixture {
    // On A, Y's 50 beats X_a's 90, the opposite of the real-data order, so a test can tell which
    // view a winner came from. X_b has neither a figure nor a verdict here.
    std::vector<TagRuns> tags = {
        {"A", {{{"StrIComp_RTL", 100}, {"X_a", 90}, {"Y", 50}}}, {{"X_a", true}, {"Y", true}, {"StrIComp_RTL", true}}, 1},
        {"C", {{{"StrIComp_RTL", 100}, {"Y", 50}}}, {{"Y", true}}, 1},
    };
    // A's second run is the first one three times slower, which must leave its ratios unchanged. B
    // has no entry in tags and so brings no verdicts.
    std::vector<TagRealData> realData = {
        {"A", {RealDataRun(1), RealDataRun(3)}},
        {"B", {RealDataRun(1)}},
    };
};

// X stands with its faster copy, X_a at 1.4142 rather than X_b at 2. X_b still sets the fastest
// time on w2 although it has no verdict: without its 1, X_a's 2 would be the fastest there and its
// mean would be sqrt(1 * 1) = 1.
TEST(RealDataRankingsTest, EachAlgorithmsGeometricMeanOverTheWorkloadsAgainstTheFastest)
{
    const Fixture fixture;
    // B has only real-data runs and comes after the tags with others.
    const results::Rankings rankings = results::ComputeRankings(fixture.tags, fixture.realData);
    // Stops the test here if a tag is missing, since the indexes 0 to 2 below would otherwise read
    // past the end.
    ASSERT_EQ(rankings.tags.size(), 3u);
    const results::TagRanking& a = rankings.tags[0];
    EXPECT_EQ(a.realDataRuns, 2u);
    const struct {
        const char* algorithm;
        double ratio;
        const char* copy;
    } expected[] = {{"X", std::sqrt(2.0), "X_a"}, {"Y", 2.0, "Y"}, {"StrIComp_RTL", std::sqrt(32.0), "StrIComp_RTL"}};
    // Lowest ratio first, with the reference ranked among the others: 1.4142, 2, 5.6569.
    const std::vector<const results::AlgorithmRank*> order = results::RealDataOrder(a);
    ASSERT_EQ(order.size(), std::size(expected));
    for (std::size_t place = 0; place < order.size(); ++place) {
        EXPECT_EQ(order[place]->algorithm, expected[place].algorithm);
        // The ratio is dereferenced unchecked, so the order may hold only algorithms that have a
        // real-data figure. The tolerance leaves room for rounding in the roots.
        EXPECT_NEAR(*order[place]->realDataRatio, expected[place].ratio, 1e-12);
        EXPECT_EQ(order[place]->realDataFastestCopy, expected[place].copy);
    }
    // Both winners can be absent, as on B, so they are checked before anything is read through
    // them.
    ASSERT_TRUE(a.winner && a.realDataWinner);
    EXPECT_EQ(a.winner->algorithm, "Y");
    // The display name is that of the winning copy, while the algorithm above is the name without
    // its copy letter.
    EXPECT_EQ(a.realDataWinner->displayName, "X_a");
    // X leads with 1.4142 against Y's 2, a wide margin, yet the number of runs decides here.
    EXPECT_FALSE(a.realDataWinner->clear) << "two real-data runs are too few to call a lead clear";
    EXPECT_TRUE(a.realDataWinner->tooFewRuns);

    // The order is A, C, B: B is first seen in the real data and is appended after the tags that
    // have Benchmark All runs.
    const results::TagRanking& b = rankings.tags[2];
    EXPECT_EQ(b.tag, "B");
    EXPECT_FALSE(b.winner);
    EXPECT_FALSE(b.realDataWinner) << "nothing was validated on B";
    EXPECT_FALSE(rankings.tags[1].realDataWinner);
    EXPECT_EQ(rankings.tags[1].realDataRuns, 0u);
}

// One failed copy takes the whole algorithm out: X_a passed and has the lowest ratio, 1.4142, but
// X_b failed, so the win goes to Y at 2.
TEST(RealDataRankingsTest, OnlyAValidatedAlgorithmWinsOnRealData)
{
    Fixture fixture;
    // Replaces the whole list, so the reference loses its verdict too and Y is left without a
    // rival.
    fixture.tags[0].verdicts = {{"X_a", true}, {"X_b", false}, {"Y", true}};
    const results::Rankings rankings = results::ComputeRankings(fixture.tags, fixture.realData);
    ASSERT_TRUE(rankings.tags[0].realDataWinner);
    EXPECT_EQ(rankings.tags[0].realDataWinner->algorithm, "Y");
    // Y against the reference, the only other one that passed: not validated, so Y is alone.
    EXPECT_TRUE(rankings.tags[0].realDataWinner->clear);
}

// A shows X_a from its real data instead of Y from Benchmark All, and C falls back to Benchmark
// All. B gets no row, since it has figures but no validated winner.
TEST(RealDataRankingsTest, WinnersTableTakesTheRealDataViewWhereATagHasOne)
{
    const Fixture fixture;
    const results::Rankings rankings = results::ComputeRankings(fixture.tags, fixture.realData);
    const std::vector<results::TagWinner> winners = results::TagWinners(rankings);
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0].winner.tag, "A");
    EXPECT_EQ(winners[0].winner.routine, "X_a");
    EXPECT_TRUE(winners[0].realData);
    EXPECT_EQ(winners[1].winner.tag, "C");
    EXPECT_EQ(winners[1].winner.routine, "Y");
    EXPECT_FALSE(winners[1].realData);
}

// The three formats are checked by fragments, so other lines may change freely, but the wording
// and spacing of these may not.
TEST(RealDataRankingsTest, TextCsvAndJsonShowTheRealDataRanking)
{
    const Fixture fixture;
    const results::Rankings rankings = results::ComputeRankings(fixture.tags, fixture.realData);
    const std::string text = results::RankingText(rankings);
    EXPECT_NE(text.find("  On real data (2 runs;"), std::string::npos) << text;
    EXPECT_NE(text.find("  Real-data winner: X (X_a), too few runs\n"), std::string::npos) << text;
    // This is a complete line up to its line feed, so adding or moving a CSV column breaks it. The
    // ratio is sqrt(2) cut to four decimals.
    EXPECT_NE(results::RankingCsv(rankings).find("data,A,1,X,X_a,1.4142,2,passed,,too few runs,,\n"), std::string::npos);
    // The fragment ends with the digits, so further decimals in the JSON would still match.
    EXPECT_NE(results::RankingJson(rankings).find("\"real_data_ratio\": 1.4142"), std::string::npos);
    // A ranking without real data reads as before.
    const std::string plain = results::RankingText(results::ComputeRankings(fixture.tags));
    EXPECT_EQ(plain.find("real data"), std::string::npos);
}

class RealDataStoreTest : public ScratchFolder {};

using RealDataSiteTest = ScratchFolder;

TEST_F(RealDataSiteTest, TheIndexNamesEachTagsRealDataWinnerAndTheTagPageItsRanking)
{
    const Fixture fixture;
    const results::Rankings rankings = results::ComputeRankings(fixture.tags, fixture.realData);
    // No stored runs are passed, so the pages have only the rankings to draw on.
    results::WriteSite(folder / "site", rankings, {});
    const std::string index = platform::ReadWholeFile(folder / "site" / "index.html");
    EXPECT_NE(index.find("<th>real-data winner</th>"), std::string::npos);
    // The closing row tag ties the match to the last column; X_a elsewhere in the table would not
    // satisfy it.
    EXPECT_NE(index.find("<td>X_a</td></tr>"), std::string::npos) << "tag A's real-data winner";
    const std::string tagA = platform::ReadWholeFile(folder / "site" / results::TagPageName("A"));
    EXPECT_NE(tagA.find("<h2 id=\"real-data\">On real data</h2>"), std::string::npos);
    EXPECT_NE(tagA.find("<strong>X</strong> (X_a), too few runs"), std::string::npos);
    // C has no real-data runs, so its page must leave the whole section out, not show an empty
    // one.
    const std::string tagC = platform::ReadWholeFile(folder / "site" / results::TagPageName("C"));
    EXPECT_EQ(tagC.find("On real data"), std::string::npos);
}

// Each real-data run of a tag shows on the tag's page with its figures as
// stored: a row per routine, a column per workload, each column's fastest
// marked; another tag's runs do not.
TEST_F(RealDataSiteTest, ATagPageShowsEachRealDataRunsFigures)
{
    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "data.sqlite");
    report::RealDataRun run;
    run.repetitions = 21;
    // Listed out of name order on purpose of the check below: w2 comes first, and each row's cells
    // follow this order, so cell 0 belongs to w2 and cell 1 to w1.
    run.workloads = {{"w2", "", false, 2, 3}, {"w1", "", true, 2, 4096}};
    // After the samples, left empty here, a cell holds its lower bound, median and upper bound.
    // The outside row's 0.1 would be the fastest everywhere, so the marks below also show that it
    // was left out.
    run.rows = {{"StrIComp_RTL", '4', false, {{{}, 3.0, 4.0, 5.0}, {{}, 1.0, 2.0, 3.0}}},
                {"X_a", '0', false, {{{}, 1.0, 1.5, 2.0}, {{}, 6.0, 8.0, 10.0}}},
                {"outside", '0', true, {{{}, 0.1, 0.1, 0.1}, {{}, 0.1, 0.1, 0.1}}}};
    EXPECT_TRUE(
        results::StoreRealDataRun(*database, Origin("A", "cpu", "os", "1.3.1", "2027-01-04T01:00:00+00:00"), run));
    // Cell 0 of X_a is its w2 figure. The new median gives A's second run a value of its own to
    // look for, and B's run repeats it under another tag.
    run.rows[1].cells[0].median = 1.75;
    EXPECT_TRUE(
        results::StoreRealDataRun(*database, Origin("A", "cpu", "os", "1.3.2", "2027-01-05T01:00:00+00:00"), run));
    EXPECT_TRUE(
        results::StoreRealDataRun(*database, Origin("B", "cpu", "os", "1.3.1", "2027-01-06T01:00:00+00:00"), run));
    const std::vector<results::StoredRealDataRun> stored = results::ReadRealDataRuns(*database);
    const Fixture fixture;
    // The same stored runs serve twice: reduced by TagRealDataOf for the ranking, and whole for
    // the tables of single runs.
    results::WriteSite(folder / "site", results::ComputeRankings(fixture.tags, results::TagRealDataOf(stored)), {},
                       stored);

    const std::string tagA = platform::ReadWholeFile(folder / "site" / results::TagPageName("A"));
    const std::size_t runs = tagA.find("<h2 id=\"real-data-runs\">Real-data runs</h2>");
    ASSERT_NE(runs, std::string::npos) << tagA;
    // A missing heading fails here too, because npos is the largest value and never less than
    // runs.
    EXPECT_LT(tagA.find("<h2 id=\"real-data\">On real data</h2>"), runs) << "after the real-data ranking";
    // Workloads and routines in name order; the figures in ns per call, long strings too.
    const std::string first = "<h3>Run 1: 2027-01-04T01:00:00+00:00, version 1.3.1, 21 repetitions</h3>\n"
                              "<table>\n<tr><th>routine</th><th>w1</th><th>w2</th></tr>\n"
                              "<tr><td>StrIComp_RTL</td><td class=\"number fastest\">2.00 (100%)</td>"
                              "<td class=\"number\">4.00 (50%)</td></tr>\n"
                              "<tr><td>X_a</td><td class=\"number\">8.00 (50%)</td>"
                              "<td class=\"number fastest\">1.50 (67%)</td></tr>\n</table>\n";
    // The percentage is the width between the bounds over the median: for X_a on w2 (2 - 1) / 1.5
    // = 67%, for StrIComp_RTL on w1 (3 - 1) / 2 = 100%. The search starts at the section's
    // heading, so the ranking above cannot match.
    EXPECT_NE(tagA.find(first, runs), std::string::npos) << tagA.substr(runs);
    EXPECT_NE(tagA.find("<h3>Run 2: 2027-01-05T01:00:00+00:00, version 1.3.2, 21 repetitions</h3>"),
              std::string::npos);
    // The changed median also changes the spread: (2 - 1) / 1.75 = 57%.
    EXPECT_NE(tagA.find("<td class=\"number fastest\">1.75 (57%)</td>"), std::string::npos);
    EXPECT_EQ(tagA.find("Run 3"), std::string::npos) << "tag B's run";
    EXPECT_EQ(tagA.find("2027-01-06"), std::string::npos) << "tag B's run";
    const std::string tagC = platform::ReadWholeFile(folder / "site" / results::TagPageName("C"));
    EXPECT_EQ(tagC.find("Real-data runs"), std::string::npos);
}

// Storing returns whether the run was new. The figures are part of what makes a run the same, not
// only its origin.
TEST_F(RealDataStoreTest, StoredRunsComeBackByTagOnceEachWithoutOutsideRows)
{
    report::RealDataRun run;
    run.repetitions = 11;
    run.workloads = {{"w1", "", false, 2, 3}};
    run.rows = {{"X_a", '0', false, {{{}, 1.0, 1.5, 2.0}}}, {"outside", '0', true, {{{}, 0.1, 0.1, 0.1}}}};
    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "data.sqlite");
    const results::RealDataOrigin origin = Origin("Tag", "cpu", "os", "1.3.1", "2027-01-04T01:00:00+00:00");
    EXPECT_TRUE(results::StoreRealDataRun(*database, origin, run));
    // Same origin and same figures: nothing is added, and the caller learns it from false, not
    // from an exception.
    EXPECT_FALSE(results::StoreRealDataRun(*database, origin, run));
    // One median differs while tag, version and date stay equal, which is enough for a second run.
    run.rows[0].cells[0].median = 1.25;
    EXPECT_TRUE(results::StoreRealDataRun(*database, origin, run));
    const std::vector<TagRealData> stored = results::TagRealDataOf(results::ReadRealDataRuns(*database));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].tag, "Tag");
    ASSERT_EQ(stored[0].runs.size(), 2u);
    // Two rows went in and one comes back, since the outside row is dropped.
    ASSERT_EQ(stored[0].runs[1].size(), 1u);
    EXPECT_EQ(stored[0].runs[0][0].entry, "X_a");
    // The median is what becomes the figure for the ranking; 1.5 then 1.25 also shows that runs
    // come back in the order stored.
    EXPECT_DOUBLE_EQ(stored[0].runs[0][0].nanosecondsPerCall, 1.5);
    EXPECT_DOUBLE_EQ(stored[0].runs[1][0].nanosecondsPerCall, 1.25);
}

// The JSON file --benchmark-data writes imports as the run it holds: stored
// once, whether straight from the run or from the file.
TEST_F(RealDataStoreTest, ItsJsonFileImportsAsTheSameRun)
{
    report::RealDataRun run;
    run.repetitions = 3;
    run.workloads = {{"w1", "", false, 2, 3}, {"w2", "", true, 2, 4096}};
    run.rows = {{"X_a", '0', false, {{{1, 2, 3}, 1.5, 2.0, 2.5}, {{4, 5, 6}, 4.5, 5.25, 5.5}}},
                {"outside", '0', true, {{{1, 1, 1}, 1, 1, 1}, {{1, 1, 1}, 1, 1, 1}}}};
    json::JsonRunContext context;
    context.machine.machineTag = "Tag";
    context.date = "2027-01-04T01:00:00+00:00";
    const std::string text = json::ComposeRealDataJson(context, run);
    const std::optional<results::RealDataImport> read = results::ReadRealDataJson(text, "data.json", "");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->origin.machine.machineTag, "Tag");
    // The file and its reader keep the outside row with its mark; it is missing only from what the
    // store gives back.
    ASSERT_EQ(read->run.rows.size(), 2u);
    EXPECT_TRUE(read->run.rows[1].outside);
    EXPECT_EQ(read->run.workloads[1].name, "w2");
    EXPECT_DOUBLE_EQ(read->run.rows[0].cells[1].median, 5.25);
    EXPECT_DOUBLE_EQ(read->run.rows[0].cells[1].upper, 5.5);

    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "data.sqlite");
    // Must match what the file says about its origin: the context above sets only tag and date, so
    // the other texts are empty here as well.
    const results::RealDataOrigin origin = Origin("Tag", "", "", "", context.date);
    EXPECT_TRUE(results::StoreRealDataRun(*database, origin, run));
    const std::filesystem::path file = Write("data.json", text);
    // The import meets the run stored directly above and counts it as already there, which holds
    // only if the figures survive the way through JSON unchanged.
    const results::ImportCounts counts = results::ImportFile(*database, file, "");
    EXPECT_EQ(counts.stored, 0u);
    EXPECT_EQ(counts.alreadyStored, 1u);
    // A Benchmark All JSON file is no real-data file.
    EXPECT_FALSE(results::ReadRealDataJson(R"({"benchmarks": [{"name": "a/mixed", "run": 0}]})", "x.json", "T"));
}

// A database of the first schema reads as one without real-data runs, and
// opening it for writing adds their tables.
TEST_F(RealDataStoreTest, AFirstSchemaDatabaseHasNoRealDataUntilItIsMigrated)
{
    {
        // The inner scope closes this connection before the file is opened again as an old one.
        const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "old.sqlite");
        // Turns a current database back into a first-schema one. The index goes before match_hash
        // because SQLite refuses to drop an indexed column, and the version comes last so that the
        // next opening takes the file for an old one.
        database->Execute(
            "DROP TABLE data_figures; DROP TABLE data_runs; ALTER TABLE lines DROP COLUMN guest; "
            "DROP INDEX runs_by_match; ALTER TABLE runs DROP COLUMN match_hash; PRAGMA user_version = 1");
    }
    // Reading must not depend on the data tables being there: their absence counts as no runs. The
    // reader is a temporary, closed before the migration starts.
    EXPECT_TRUE(results::ReadRealDataRuns(*results::OpenForReading(folder / "old.sqlite")).empty());
    const std::unique_ptr<results::Database> migrated = results::OpenForWriting(folder / "old.sqlite");
    report::RealDataRun run;
    run.workloads = {{"w1", "", false, 2, 3}};
    run.rows = {{"X_a", '0', false, {{{}, 1.0, 1.0, 1.0}}}};
    // An origin with only a tag is enough to store a run, and success shows that the dropped
    // tables are back.
    EXPECT_TRUE(results::StoreRealDataRun(*migrated, Origin("Tag", "", "", "", ""), run));
    EXPECT_EQ(results::ReadRealDataRuns(*migrated).size(), 1u);
}

} // namespace
} // namespace results_test
