/*
 * Checks the JSON text composed from a run log, mostly by parsing it back and comparing fields,
 * and once byte for byte with a golden file. The tests fill a RunLog with fixture records, alter
 * what they are about and compose it with the fixed context. Runs that succeeded become benchmark
 * rows, while failed runs, validations and noise gauges are expected in arrays of their own. One
 * test writes real files in a temporary folder, and the last one covers the date text alone.
 */
#include "json/JsonRun.h"
#include "text/TextEncoding.h"

#include "platform/FileReader.h"
#include "tests/json/JsonRunFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace json_test {
namespace {

using namespace report;

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Holds one run of 8 repetitions, one failed run without workloads, and a passing and a failing
// validation. Tests rely on this order: the failed run is number 1 in the log, and the failing
// validation is the second.
RunLog FixtureLog()
{
    RunLog log;
    log.benchmarks.push_back(FixtureRun("StrIComp_QVR_Pas_6_a", 7, 8));
    BenchmarkRunRecord failed;
    failed.outcome.displayName = "StrIComp_MEZ_IA32_3_b";
    failed.outcome.alignmentDigit = '4';
    failed.entryIndex = 20;
    failed.command = "Bench Test";
    failed.outcome.failed = true;
    failed.failure = "Tick counter wrapped around";
    log.benchmarks.push_back(failed);
    log.validations.push_back({"StrIComp_RTL", '0', true, std::nullopt, "", ""});
    // The strings need each kind of escaping: a quote, a backslash, a TAB, a control byte, and
    // bytes outside UTF-8. 0xE9 would start a longer UTF-8 sequence, but "T" cannot continue one.
    log.validations.push_back({"StrIComp_TAW_Pas_11_a", '8', false, 9, "a\"b\\c\td\x01", "\xe9T\xff"});
    return log;
}

// Parsing throws on malformed text, so a test that goes through here checks the syntax as well.
Json Parsed(const RunLog& log)
{
    return Json::parse(ComposeJsonRun(FixtureContext(), log));
}

// The golden file was checked field by field against the format Google
// Benchmark writes; any change to the text must be deliberate.
TEST(JsonRunTest, ComposesTheGoldenText)
{
    RunLog log;
    BenchmarkRunRecord run = FixtureRun("StrIComp_QVR_Pas_6_a", 7, 2);
    // Drops "prefix" and "names", so the golden file holds rows for "mixed" alone.
    run.workloads.resize(1);
    log.benchmarks.push_back(run);
    log.validations.push_back({"StrIComp_TAW_Pas_11_a", '8', false, 9, "a\"b", "\xe9"});
    const std::string golden = platform::ReadWholeFile(fs::path(DOVI_TEST_DATA) / "json_run_golden.json");
    EXPECT_EQ(ComposeJsonRun(FixtureContext(), log), golden);
}

// Every field the comparison script and its loader read, with its JSON type.
TEST(JsonRunTest, EveryRowCarriesTheFieldsTheComparisonReads)
{
    const Json document = Parsed(FixtureLog());
    // Parsed integers come back unsigned when they are not negative: compare kinds, not storage.
    auto kind = [](const Json& value) {
        // The integer question has to come first, because is_number is true for integers too.
        return value.is_number_integer() ? "integer" : value.is_number() ? "number" : value.type_name();
    };
    const struct {
        const char* field;
        const char* kind;
    } contextFields[] = {
        {"date", "string"},           {"host_name", "string"},        {"executable", "string"},
        {"num_cpus", "integer"},      {"mhz_per_cpu", "integer"},     {"cpu_scaling_enabled", "boolean"},
        {"caches", "array"},          {"load_avg", "array"},          {"library_build_type", "string"},
        {"machine_tag", "string"},    {"processor", "string"},        {"operating_system", "string"},
        {"program_version", "string"}, {"compiler", "string"},        {"compiler_settings", "string"},
    };
    for (const auto& [field, expected] : contextFields) {
        // Indexing a const Json with a missing key is not allowed, so the key's presence is
        // asserted before its kind is looked at.
        ASSERT_TRUE(document["context"].contains(field)) << field;
        EXPECT_STREQ(kind(document["context"][field]), expected) << field;
    }
    for (const Json& average : document["context"]["load_avg"])
        EXPECT_TRUE(average.is_number());
    for (const Json& cache : document["context"]["caches"]) {
        EXPECT_TRUE(cache["type"].is_string());
        for (const char* field : {"level", "size", "num_sharing"})
            EXPECT_TRUE(cache[field].is_number_integer()) << field;
    }

    const Json& rows = document["benchmarks"];
    // Three workloads, each with 8 repetition rows and 5 aggregates (min, mean, median, stddev,
    // cv), make 39 rows.
    ASSERT_EQ(rows.size(), 3u * (8 + 5)) << "the failed run has no rows";
    for (const Json& row : rows) {
        SCOPED_TRACE(row.dump());
        for (const char* field : {"name", "run_name", "run_type", "time_unit"})
            EXPECT_TRUE(row[field].is_string()) << field;
        for (const char* field : {"family_index", "per_family_instance_index", "repetitions", "threads", "iterations",
                                  "weighted_mixed", "weighted_prefix", "weighted_names", "total", "run"})
            EXPECT_TRUE(row[field].is_number_integer()) << field;
        for (const char* field : {"real_time", "cpu_time", "ns_per_call"})
            EXPECT_TRUE(row[field].is_number()) << field;
        EXPECT_EQ(row["time_unit"], "us");
        EXPECT_EQ(row["calls"], 10);
        EXPECT_EQ(row["family_index"], 7);
        if (row["run_type"] == "iteration") {
            EXPECT_TRUE(row["repetition_index"].is_number_integer());
            EXPECT_EQ(row["name"], row["run_name"]);
            EXPECT_EQ(row["iterations"], 1) << "one iteration: one repetition of all its calls";
        } else {
            ASSERT_EQ(row["run_type"], "aggregate");
            EXPECT_TRUE(row["aggregate_name"].is_string());
            EXPECT_EQ(row["name"], row["run_name"].get<std::string>() + "_" + row["aggregate_name"].get<std::string>());
            // cv is the standard deviation divided by the mean, a bare ratio, so it cannot carry
            // the time unit of the other aggregates.
            EXPECT_EQ(row["aggregate_unit"], row["aggregate_name"] == "cv" ? "percentage" : "time");
        }
        EXPECT_EQ(row["total"], 877);
    }
}

TEST(JsonRunTest, RowsAreNamedPerEntryAndWorkloadWithOneIterationRowPerRepetition)
{
    const Json rows = Parsed(FixtureLog())["benchmarks"];
    std::vector<std::string> names;
    // The repetition rows of a workload share one name and stand together, so a name is taken only
    // when it changes: 39 rows shrink to 18 names, and their order is checked along with them.
    for (const Json& row : rows)
        if (names.empty() || names.back() != row["name"])
            names.push_back(row["name"]);
    std::vector<std::string> expected;
    for (const char* workload : {"mixed", "prefix", "names"}) {
        const std::string runName = std::string("StrIComp_QVR_Pas_6_a/") + workload;
        expected.push_back(runName);
        for (const char* aggregate : {"_min", "_mean", "_median", "_stddev", "_cv"})
            expected.push_back(runName + aggregate);
    }
    EXPECT_EQ(names, expected);
    // Rows 0 to 7 are the repetitions of "mixed" and rows 8 to 12 its aggregates, so "prefix"
    // starts at 13 and "names" at 26.
    for (std::size_t index = 0; index < 8; ++index) {
        EXPECT_EQ(rows[index]["repetition_index"], index);
        EXPECT_EQ(rows[index]["repetitions"], 8);
        EXPECT_EQ(rows[index]["per_family_instance_index"], 0);
    }
    EXPECT_EQ(rows[13]["per_family_instance_index"], 1);
    EXPECT_EQ(rows[26]["per_family_instance_index"], 2);
}

// cpu_time is the measured thread CPU time of a repetition, in the repetition
// rows and the aggregates alike; a workload timed without it repeats real_time.
TEST(JsonRunTest, CpuTimeIsTheMeasuredThreadTimeOfARepetition)
{
    RunLog log;
    BenchmarkRunRecord run = FixtureRun("StrIComp_RTL", 0, 3); // mixed: 1.0, 1.1, 1.2 us for its 10 calls
    // The shortest CPU time belongs to the repetition with the longest real time. That is why
    // "mixed_min" expects 1.0 and 0.8: each minimum comes from its own series, not from one chosen
    // repetition.
    run.workloads[0].cpuNanoseconds = {900, 1000, 800};
    log.benchmarks.push_back(run);
    std::map<std::string, std::pair<double, double>> times; // name -> real, cpu
    // Kept in a variable because the loop walks a reference into it; a temporary document could be
    // gone before the first row is read.
    const Json document = Parsed(log);
    for (const Json& row : document["benchmarks"]) {
        std::string key = row["name"].get<std::string>();
        // Repetition rows share a name, so the index makes the key unique, as in
        // "StrIComp_RTL/mixed#1".
        if (row["run_type"] == "iteration")
            key += "#" + std::to_string(row["repetition_index"].get<int>());
        times[key] = {row["real_time"].get<double>(), row["cpu_time"].get<double>()};
    }
    const struct {
        const char* row;
        double real, cpu;
    } cases[] = {
        {"StrIComp_RTL/mixed#0", 1.0, 0.9},       {"StrIComp_RTL/mixed#1", 1.1, 1.0},
        {"StrIComp_RTL/mixed#2", 1.2, 0.8},       {"StrIComp_RTL/mixed_min", 1.0, 0.8},
        {"StrIComp_RTL/mixed_mean", 1.1, 0.9},    {"StrIComp_RTL/mixed_median", 1.1, 0.9},
        {"StrIComp_RTL/mixed_stddev", 0.1, 0.1},  {"StrIComp_RTL/prefix#1", 2.1, 2.1},
        {"StrIComp_RTL/prefix_min", 2.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Indexing the map would insert a pair of zeros for a missing row, so its presence is
        // asserted first.
        ASSERT_EQ(times.count(c.row), 1u);
        EXPECT_NEAR(times[c.row].first, c.real, 1e-9);
        EXPECT_NEAR(times[c.row].second, c.cpu, 1e-9);
    }
}

// The fixture's mixed workload took 1000 + 100 r ns for 10 calls: the times
// are the repetitions' in us, the counter the time per call in ns.
TEST(JsonRunTest, AggregatesAreTheStatisticsOfTheRepetitionsAndOfTheTimesPerCall)
{
    // Figures are in ns per call, and the standard deviation divides by n - 1. Three repetitions
    // give 100, 110 and 120: the squared deviations from 110 add up to 200, 200 / 2 is 100, and
    // its root is 10. One repetition has to give 0 instead of a division by zero. With an even
    // number the median is the mean of the middle two, as 105 for 100 and 110.
    const struct {
        int repetitions;
        double min, mean, median, stddev;
    } cases[] = {
        {1, 100, 100, 100, 0},
        {2, 100, 105, 105, 7.0710678118654755},
        {3, 100, 110, 110, 10},
        {8, 100, 135, 135, 24.494897427831781},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repetitions);
        RunLog log;
        log.benchmarks.push_back(FixtureRun("StrIComp_RTL", 0, c.repetitions));
        const Json rows = Parsed(log)["benchmarks"];
        // Returns a field of the named aggregate of "mixed", by default the time in us. A missing
        // row is reported as a failure and yields 0.0, so the remaining checks still run.
        auto aggregate = [&](const std::string& name, const char* field = "real_time") {
            for (const Json& row : rows)
                if (row["name"] == "StrIComp_RTL/mixed_" + name)
                    return row[field].get<double>();
            ADD_FAILURE() << name;
            return 0.0;
        };
        EXPECT_DOUBLE_EQ(rows[0]["real_time"].get<double>(), 1.0);
        EXPECT_DOUBLE_EQ(rows[0]["ns_per_call"].get<double>(), 100.0);
        // Ten calls at 100 ns each take 1000 ns, which is 1.0 us; dividing the ns per call by 100
        // therefore gives the row's time.
        EXPECT_DOUBLE_EQ(aggregate("min"), c.min / 100);
        EXPECT_DOUBLE_EQ(aggregate("mean"), c.mean / 100);
        EXPECT_DOUBLE_EQ(aggregate("median"), c.median / 100);
        EXPECT_NEAR(aggregate("stddev"), c.stddev / 100, 1e-9);
        // The unit cancels out, so this needs no division by 100: three repetitions give 10 / 110,
        // about 0.09.
        EXPECT_NEAR(aggregate("cv"), c.stddev / c.mean, 1e-12);
        EXPECT_DOUBLE_EQ(aggregate("min", "ns_per_call"), c.min);
        EXPECT_DOUBLE_EQ(aggregate("mean", "ns_per_call"), c.mean);
        EXPECT_DOUBLE_EQ(aggregate("median", "ns_per_call"), c.median);
        EXPECT_NEAR(aggregate("stddev", "ns_per_call"), c.stddev, 1e-9);
    }
}

TEST(JsonRunTest, ValidationsAndFailedRunsStandUnderKeysOfTheirOwn)
{
    const std::string text = ComposeJsonRun(FixtureContext(), FixtureLog());
    EXPECT_TRUE(text::IsUtf8(text)) << "bytes beyond ASCII are written as UTF-8";
    const Json document = Json::parse(text);

    const Json& validations = document["validations"];
    ASSERT_EQ(validations.size(), 2u);
    // Compares the whole object, so a passing validation must not carry a test number or strings.
    EXPECT_EQ(validations[0], Json({{"entry", "StrIComp_RTL"}, {"digit", "0"}, {"passed", true}}));
    EXPECT_EQ(validations[1]["entry"], "StrIComp_TAW_Pas_11_a");
    EXPECT_EQ(validations[1]["digit"], "8");
    EXPECT_EQ(validations[1]["passed"], false);
    EXPECT_EQ(validations[1]["test"], 9);
    EXPECT_EQ(validations[1]["string1"], "a\"b\\c\td\x01");
    EXPECT_EQ(validations[1]["string2"], "\u00e9T\u00ff") << "each byte comes back as the code point of its value";

    const Json& failures = document["benchmark_failures"];
    ASSERT_EQ(failures.size(), 1u);
    // "run" counts the log's benchmarks from 0, failed ones included; this is the second.
    EXPECT_EQ(failures[0], Json({{"entry", "StrIComp_MEZ_IA32_3_b"},
                                 {"digit", "4"},
                                 {"command", "Bench Test"},
                                 {"run", 1},
                                 {"error", "Tick counter wrapped around"}}));
}

// Names are text: well-formed UTF-8 is written as it is, and only a byte
// outside it becomes the code point of its number, so the file stays UTF-8.
TEST(JsonRunTest, NamesKeepTheirUtf8AndOnlyOtherBytesBecomeCodePoints)
{
    struct Case {
        std::string name;
        std::string written; // the name's bytes in the file
    };
    // A byte from 0x80 up that is not part of UTF-8 turns into two bytes: 0xE9 becomes 0xC3 0xA9.
    // In the fourth case the first two bytes form a valid character and stay, 0xFF becomes 0xC3
    // 0xBF, and the last 0xCE, with nothing to continue it, becomes 0xC3 0x8E. Quotes are escaped
    // for JSON, while "<" and "&" stay as they are.
    const Case cases[] = {
        {"a<b \xCE\xBB", "a<b \xCE\xBB"},
        {"<i>it</i> & \"q\"", "<i>it</i> & \\\"q\\\""},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xCE\xBB\xFF\xCE", "\xCE\xBB\xC3\xBF\xC3\x8E"},
        {"\x80\x9D", "\xC2\x80\xC2\x9D"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"}, // a surrogate's bytes are no UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        RunLog log;
        // A failed run of the same name puts the name inside an error message as well, so all
        // three places that print it are covered.
        BenchmarkRunRecord failed = FixtureRun(c.name, 56, 1);
        failed.workloads.clear();
        failed.outcome.failed = true;
        failed.failure = "Guest " + c.name + " faulted";
        log.benchmarks.push_back(FixtureRun(c.name, 56, 1));
        log.benchmarks.push_back(failed);
        log.validations.push_back({c.name, '4', true, std::nullopt, "", ""});
        const std::string text = ComposeJsonRun(FixtureContext(), log);
        EXPECT_TRUE(text::IsUtf8(text));
        // Searches the raw text, because parsing would hide whether a character was written as
        // bytes or as an escape.
        EXPECT_NE(text.find("\"name\": \"" + c.written + "/mixed\""), std::string::npos);
        EXPECT_NE(text.find("\"entry\": \"" + c.written + "\""), std::string::npos);
        EXPECT_NE(text.find("\"error\": \"Guest " + c.written + " faulted\""), std::string::npos);
        const Json document = Json::parse(text);
        // The expected bytes may hold JSON escapes such as \", so they are parsed as a JSON string
        // before the comparison.
        EXPECT_EQ(document["benchmarks"][0]["run_name"].get<std::string>(),
                  Json::parse("\"" + c.written + "\"").get<std::string>() + "/mixed");
    }
}

TEST(JsonRunTest, ABenchmarkAllsNoiseGaugeStandsApartAndMarksTheRowsOfItsSweep)
{
    RunLog log;
    for (int entry = 0; entry < 3; ++entry)
        log.benchmarks.push_back(FixtureRun("StrIComp_RTL", entry, 2));
    NoiseGaugeRecord gauge;
    // Covers runs 1 and 2 of the three, which leaves run 0 to the failed gauge below.
    gauge.firstRun = 1;
    gauge.runCount = 2;
    gauge.rounds = 3;
    gauge.workload = "names";
    gauge.before = 53;
    gauge.after = 55;
    gauge.driftPercent = 3.25;
    log.noiseGauges.push_back(gauge);
    NoiseGaugeRecord failed;
    failed.firstRun = 0;
    failed.runCount = 1;
    failed.error = "QueryPerformanceCounter failed";
    log.noiseGauges.push_back(failed);

    const Json document = Parsed(log);
    // The whole array is compared: a gauge with an error has no reference figures and no drift,
    // and its rounds, not set above, come out as 1.
    EXPECT_EQ(document["noise_gauges"], Json::parse(R"([
        {"command": "Benchmark All", "rounds": 3, "first_run": 1, "runs": 2,
         "reference_workload": "names", "reference_before": 53, "reference_after": 55, "drift_percent": 3.25},
        {"command": "Benchmark All", "rounds": 1, "first_run": 0, "runs": 1,
         "error": "QueryPerformanceCounter failed"}])"));
    for (const Json& row : document["benchmarks"]) {
        SCOPED_TRACE(row.dump());
        if (row["run"] == 0)
            EXPECT_FALSE(row.contains("noise_drift_percent")) << "a gauge without figures marks nothing";
        else
            EXPECT_EQ(row["noise_drift_percent"], 3.25);
    }
}

TEST(JsonRunTest, WritingReplacesTheFileAndReportsBadPaths)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dovi_json_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "run.json";
    RunLog log = FixtureLog();
    WriteJsonRun(file, FixtureContext(), log);
    // Without its benchmarks the second text is shorter than the first, so a file written over
    // without being cut would keep the old tail and fail the comparison.
    log.benchmarks.clear();
    WriteJsonRun(file, FixtureContext(), log);
    EXPECT_EQ(platform::ReadWholeFile(file), ComposeJsonRun(FixtureContext(), log)) << "replaced, not appended";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";

    try {
        // The parent folder is missing, and writing is expected to report that instead of creating
        // it.
        WriteJsonRun(folder / "missing" / "run.json", FixtureContext(), log);
        ADD_FAILURE() << "a folder that does not exist cannot take the file";
    } catch (const std::system_error& error) {
        // Comparing with std::errc matches by meaning, so the code need not belong to the generic
        // category.
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(error.what()).find("run.json"), std::string::npos) << error.what();
    }
    fs::remove_all(folder);
}

TEST(JsonRunTest, DatesCarryTheirUtcOffset)
{
    // The sign belongs to the offset as a whole: -16200 s is -(4 * 3600 + 30 * 60), so it has to
    // read -04:30. 20700 s is 5 * 3600 + 45 * 60, which shows that minutes are kept for offsets
    // that are not full hours.
    const struct {
        long offsetSeconds;
        const char* expected;
    } cases[] = {
        {0, "2026-12-22T09:08:11+00:00"},
        {3600, "2026-12-22T09:08:11+01:00"},
        {-16200, "2026-12-22T09:08:11-04:30"},
        {20700, "2026-12-22T09:08:11+05:45"},
    };
    for (const auto& c : cases) {
        std::tm local{};
        // Years count from 1900 and months from 0, so 126 and 11 stand for December 2026.
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 22;
        local.tm_hour = 9;
        local.tm_min = 8;
        local.tm_sec = 11;
        local.tm_gmtoff = c.offsetSeconds;
        // The local time is printed as it stands in all four cases; the offset is appended and
        // must not shift the hour.
        EXPECT_EQ(json::JsonDate(local), c.expected);
    }
}

} // namespace
} // namespace json_test
