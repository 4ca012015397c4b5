/*
 * Takes result files through the whole path to the winners: text files are written to the scratch
 * folder, imported into a database, read back as runs per tag, ranked and reduced to one winner
 * for each tag that has one. The tag comes from the last part of the file name, as no machine tag
 * is given.
 */
#include "results/Import.h"
#include "results/Schema.h"
#include "results/StoredRuns.h"
#include "results/Winners.h"
#include "tests/results/ResultsFixture.h"

#include <sstream>

namespace results_test {
namespace {

using WinnersTest = ScratchFolder;

// The failed and the unvalidated file differ in outcome: one tag keeps a winner, the other drops
// out.
TEST_F(WinnersTest, EachTagWithAWinnerGivesItsFastestCopyAndMargin)
{
    // Dothan: copy b of MEZ_2 is fastest in both runs. Yonah: MEZ_2 failed, the reference wins alone.
    Write("StrIComp_1.3.1_Benchmark_Dothan.txt",
          RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_MEZ_IA32_2_a\t8\t1\t1\t78\t80",
                                 "StrIComp_MEZ_IA32_2_b\tC\t1\t1\t58\t60"}) +
              RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_MEZ_IA32_2_b\tC\t1\t1\t48\t50"},
                       "11:00:00") +
              RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_MEZ_IA32_2_a\t8\tPassed",
                                      "StrIComp_MEZ_IA32_2_b\tC\tPassed"}));
    Write("StrIComp_1.3.1_Benchmark_Yonah.txt",
          RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_MEZ_IA32_2_a\t8\t1\t1\t48\t50"}) +
              RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_MEZ_IA32_2_a\t8\tFailed"}));
    // No validation block, so not even the reference can win and the tag is missing from the
    // winners.
    Write("StrIComp_1.3.1_Benchmark_Unvalidated.txt",
          RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100"}));
    std::ostringstream err;
    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
    // The database lies in the imported folder itself, so its presence there must not make the
    // import fail.
    ASSERT_TRUE(ImportInto(*database, {folder.string()}, err)) << err.str();
    const results::Rankings rankings = results::ComputeRankings(results::ReadTagRuns(*database));
    const std::vector<results::TagWinner> winners = results::TagWinners(rankings);
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0].winner.tag, "Dothan");
    // The algorithm is named without the copy letter, the routine below with it.
    EXPECT_EQ(winners[0].algorithm, "StrIComp_MEZ_IA32_2");
    EXPECT_EQ(winners[0].winner.routine, "StrIComp_MEZ_IA32_2_b");
    EXPECT_FALSE(winners[0].winner.clear) << "two runs are too few to call a lead clear";
    EXPECT_EQ(winners[1].winner.tag, "Yonah");
    // MEZ_2 is faster, 50 against 100, but a failed routine cannot win.
    EXPECT_EQ(winners[1].winner.routine, "StrIComp_RTL");
    EXPECT_TRUE(winners[1].winner.clear) << "no runner-up passed";
}

} // namespace
} // namespace results_test
