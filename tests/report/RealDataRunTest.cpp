/*
 * Checks how one finished real data run is presented, as a text table and as JSON with the keys of
 * Google Benchmark. Every test starts from the same hand-made run, so the expected figures can be
 * worked out from its numbers. FastestRows picks the winner per workload for the table's star, and
 * a routine that failed has to show up in both forms with its reason.
 */
#include "json/JsonRun.h"
#include "report/RealDataRun.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace report_test {
namespace {

using namespace report;
using Json = nlohmann::json;

// Two routines and an outside one that beats both: the outside row is never the fastest.
RealDataRun FixtureDataRun()
{
    RealDataRun run;
    run.repetitions = 3;
    run.processor = 2;
    // The flag selects the unit: the long workload is shown in bytes per nanosecond, from its 4096
    // bytes per call, and the short one in nanoseconds per call.
    run.workloads = {{"short", "", false, 4, 5}, {"long", "", true, 2, 4096}};
    // A row holds name, digit, the outside flag and one cell per workload in the order above. A
    // cell is the three repetitions, then lower quartile, median and upper quartile: 8, 9, 30 give
    // 8.5, 9 and 19.5.
    run.rows = {
        {"StrIComp_A_a", '0', false, {{{10, 12, 11}, 10.5, 11, 11.5}, {{2048, 2048, 2048}, 2048, 2048, 2048}}},
        {"StrIComp_B", '4', false, {{{8, 9, 30}, 8.5, 9, 19.5}, {{1024, 1024, 1024}, 1024, 1024, 1024}}},
        {"C library strcasecmp", '8', true, {{{1, 1, 1}, 1, 1, 1}, {{256, 256, 256}, 256, 256, 256}}},
    };
    return run;
}

using support_test::Lines;

TEST(RealDataRunTest, TableHasAColumnPerWorkloadARowPerRoutineAndMarksTheFastestInside)
{
    const RealDataRun run = FixtureDataRun();
    // One row index per workload. Row 1 wins both with 9 against 11 and 1024 against 2048,
    // although the outside row 2 has 1 and 256.
    EXPECT_EQ(FastestRows(run), (std::vector<std::optional<std::size_t>>{1, 1}));
    const std::vector<std::string> lines = Lines(RealDataTableText(run));
    // Two heading lines, three rows and two closing lines.
    ASSERT_EQ(lines.size(), 2u + 3u + 2u);
    EXPECT_EQ(lines[0], "entry                                  short         long");
    EXPECT_EQ(lines[1], "                                     ns/call     bytes/ns");
    // Median with the quartiles' spread in percent of it; long strings in bytes per nanosecond.
    EXPECT_EQ(lines[2], "StrIComp_A_a                     11.00 (9%)    2.00 (0%) ");
    // The spread is (19.5 - 8.5) / 9 = 122%, and 4096 bytes in 1024 ns make 4.00. A cell without
    // the star ends in a space, so the columns stay aligned.
    EXPECT_EQ(lines[3], "StrIComp_B                      9.00 (122%)*   4.00 (0%)*");
    EXPECT_EQ(lines[4], "C library strcasecmp (outside)    1.00 (0%)   16.00 (0%) ");
    EXPECT_NE(lines[5].find("median of 3 repetitions"), std::string::npos);
}

TEST(RealDataRunTest, ARoutineThatFailedHasNoFiguresButALineAndAJsonEntryThatSayWhy)
{
    RealDataRun run = FixtureDataRun();
    // A run without failures has no data_failures key at all, not an empty list.
    EXPECT_EQ(Json::parse(json::ComposeRealDataJson(json::JsonRunContext{}, run)).contains("data_failures"), false);
    // A failed routine is one with no cells and a failure text, so code that reads cells has to
    // expect an empty list.
    run.rows[1].cells.clear();
    run.rows[1].failure = "failed on short: Its process was killed by signal 11 (Segmentation fault)";
    // Row 0 takes over both workloads; the faster outside row still does not count.
    EXPECT_EQ(FastestRows(run), (std::vector<std::optional<std::size_t>>{0, 0}));
    const std::vector<std::string> lines = Lines(RealDataTableText(run));
    // The extra line, between the rows and the closing lines, carries the reason.
    ASSERT_EQ(lines.size(), 2u + 3u + 1u + 2u);
    EXPECT_EQ(lines[3], "StrIComp_B                                -            -");
    EXPECT_EQ(lines[5], "StrIComp_B " + run.rows[1].failure);
    const Json document = Json::parse(json::ComposeRealDataJson(json::JsonRunContext{}, run));
    // Two routines with figures, two workloads, and four entries for each pair: three repetitions
    // and the median.
    EXPECT_EQ(document.at("benchmarks").size(), 2u * 2u * 4u);
    const Json failure = {
        {"entry", "StrIComp_B"}, {"digit", "4"}, {"command", "Benchmark Data"}, {"error", run.rows[1].failure}};
    EXPECT_EQ(document.at("data_failures"), Json::array({failure}));
}

TEST(RealDataRunTest, JsonHasOneBenchmarkPerRoutineAndWorkloadInGoogleBenchmarksKeys)
{
    const Json document = Json::parse(json::ComposeRealDataJson(json::JsonRunContext{}, FixtureDataRun()));
    ASSERT_TRUE(document.contains("context"));
    std::vector<std::string> medians;
    std::size_t iterations = 0;
    for (const Json& row : document.at("benchmarks")) {
        for (const char* key : {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
                                "repetitions", "threads", "iterations", "real_time", "cpu_time", "time_unit"})
            EXPECT_TRUE(row.contains(key)) << key << " in " << row.dump();
        EXPECT_EQ(row.at("time_unit"), "ns");
        // Just the long workload reports a throughput, in line with its unit in the table.
        EXPECT_EQ(row.contains("bytes_per_second"), row.at("run_name").get<std::string>().ends_with("/long"));
        if (row.at("run_type") == "iteration") {
            ++iterations;
            EXPECT_EQ(row.at("repetitions"), 3);
            // The checks after this are for the median entries, as a single repetition has no
            // aggregate_name.
            continue;
        }
        EXPECT_EQ(row.at("aggregate_name"), "median");
        medians.push_back(row.at("name"));
    }
    // Three rows, two workloads, three repetitions.
    EXPECT_EQ(iterations, 3u * 2u * 3u);
    EXPECT_EQ(medians, (std::vector<std::string>{"StrIComp_A_a/short_median", "StrIComp_A_a/long_median",
                                                 "StrIComp_B/short_median", "StrIComp_B/long_median",
                                                 "C library strcasecmp/short_median",
                                                 "C library strcasecmp/long_median"}));
    // 4096 bytes in 1024 ns: 4 bytes a nanosecond.
    const Json& longMedian = document.at("benchmarks")[2 * 4 + 4 + 3];
    ASSERT_EQ(longMedian.at("name"), "StrIComp_B/long_median");
    // Bytes per nanosecond times 1e9 gives bytes per second.
    EXPECT_DOUBLE_EQ(longMedian.at("bytes_per_second").get<double>(), 4e9);
    EXPECT_DOUBLE_EQ(longMedian.at("upper_quartile").get<double>(), 1024);
    EXPECT_EQ(longMedian.at("outside"), false);
}

} // namespace
} // namespace report_test
