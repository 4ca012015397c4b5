/*
 * Runs the results commands end to end in a scratch folder. Benchmark and validation logs go in as
 * text files, an import fills the database, and the winners table comes back as a file. The tests
 * look at the exit code, the two output streams and the files left on disk.
 */
#include "program/CommandLine.h"
#include "program/ResultsCommands.h"

#include "platform/AtomicFile.h"
#include "report/WinnersTable.h"
#include "tests/results/ResultsFixture.h"

#include <sstream>

namespace program_test {
namespace {

using WinnersTableCommandTest = results_test::ScratchFolder;

// A copy has to pass validation to win, however fast it is. For Yonah the TAW copy's total of 50
// beats the reference's 100, but it failed, so the reference is expected.
TEST_F(WinnersTableCommandTest, WritesEachTagsFastestCopyFromTheDatabase)
{
    // Dothan: MEZ_2's copy b wins in both runs; Yonah: only the reference passed.
    Write("StrIComp_1.3.1_Benchmark_Dothan.txt",
          results_test::RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100",
                                               "StrIComp_MEZ_IA32_2_a\t8\t1\t1\t78\t80",
                                               "StrIComp_MEZ_IA32_2_b\tC\t1\t1\t58\t60"}) +
              results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_MEZ_IA32_2_a\t8\tPassed",
                                                    "StrIComp_MEZ_IA32_2_b\tC\tPassed"}));
    Write("StrIComp_1.3.1_Benchmark_Yonah.txt",
          results_test::RunBlock("benchmark",
                                 {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_TAW_Pas_10_a\t4\t1\t1\t48\t50"}) +
              results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_TAW_Pas_10_a\t4\tFailed"}));
    // Both options go into one call, so the import has to be done before the table is drawn from
    // the database.
    const program::CommandLine line = program::ParseCommandLine(
        {"--import=" + folder.string(), "--winners-table=" + (folder / "winners.tsv").string()});
    ASSERT_TRUE(line.results.Any());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(program::RunResultsCommands(line.results, (folder / "db.sqlite").string(), out, err), 0) << err.str();
    const report::Winner expected[] = {{"Dothan", "StrIComp_MEZ_IA32_2_b", true}, {"Yonah", "StrIComp_RTL", true}};
    EXPECT_EQ(platform::ReadWholeFile(folder / "winners.tsv"), report::WinnersTableText(expected));
    EXPECT_NE(err.str().find("Wrote " + (folder / "winners.tsv").string() + " (2 machine tags)"), std::string::npos)
        << err.str();
    // Progress goes to the error stream; the output stream must stay empty.
    EXPECT_EQ(out.str(), "");
}

TEST_F(WinnersTableCommandTest, AMissingDatabaseIsAnErrorAndWritesNothing)
{
    // No import is set, so there is no step that would fill a database first.
    program::ResultsCommands commands;
    commands.winnersTableFile = (folder / "winners.tsv").string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(program::RunResultsCommands(commands, (folder / "none.sqlite").string(), out, err), 1);
    EXPECT_TRUE(err.str().starts_with("Error: ")) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder / "winners.tsv"));
}

} // namespace
} // namespace program_test
