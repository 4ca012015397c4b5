// The real-data benchmark as a user runs it: the whole field and a guest,
// the table, the JSON file, the database, the ranking read from it and the
// JSON file imported again.

#include "tests/e2e/ProgramProcess.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

using support_test::Lines;

TEST(BenchmarkDataTest, TheFieldAndAGuestGiveTheTableTheJsonTheStoreAndTheRanking)
{
    const fs::path folder = fs::temp_directory_path() / ("dovi_benchmark_data_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const ProgramRun run = RunProgram(folder, {"--candidate=" + std::string(DOVI_EXAMPLE_LIBRARY), "--benchmark-data",
                                               "--json=data.json", "--db=data.sqlite", "--ranking"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Two header lines, 56 entries, the guest, the vector routines this
    // processor runs (SSE2 at least) and the outside row, two notes, then the ranking.
    ASSERT_GT(lines.size(), 63u);
    EXPECT_TRUE(lines[0].starts_with("entry ")) << lines[0];
    EXPECT_NE(lines[0].find("identifiers"), std::string::npos);
    EXPECT_TRUE(lines[2].starts_with("StrIComp_RTL ")) << lines[2];
    EXPECT_TRUE(lines[58].starts_with("StrIComp_example ")) << lines[58];
    std::size_t outside = 59;
    while (outside < lines.size() && lines[outside].starts_with("StrIComp_VEC_"))
        ++outside;
    const std::size_t vectors = outside - 59;
    EXPECT_GE(vectors, 1u);
    ASSERT_LT(outside, lines.size());
    EXPECT_TRUE(lines[outside].starts_with("C library strcasecmp (outside) ")) << lines[outside];
    EXPECT_EQ(lines[outside].find('*'), std::string::npos) << "the outside row is never the fastest";
    std::size_t marks = 0;
    for (std::size_t line = 2; line < outside; ++line)
        marks += static_cast<std::size_t>(std::count(lines[line].begin(), lines[line].end(), '*'));
    EXPECT_EQ(marks, 7u) << "one fastest per workload";
    EXPECT_NE(run.out.find("  On real data (1 run;"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  Real-data winner: "), std::string::npos);
    EXPECT_NE(run.err.find("Running Benchmark Data: repetition 21/21, about"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Stored the real-data run in data.sqlite"), std::string::npos) << run.err;

    std::ifstream file(folder / "data.json");
    const nlohmann::json document = nlohmann::json::parse(file);
    std::size_t medians = 0;
    for (const nlohmann::json& row : document.at("benchmarks"))
        medians += row.at("run_type") == "aggregate";
    EXPECT_EQ(medians, (58u + vectors) * 7u);
    // The JSON file holds the run the database holds.
    const ProgramRun import = RunProgram(folder, {"--db=data.sqlite", "--import=data.json"});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_NE(import.err.find("Imported 0 runs from data.json (1 already stored)"), std::string::npos) << import.err;
    fs::remove_all(folder);
}

} // namespace
} // namespace e2e_test
