/*
 * Tests the path from text files of runs, through a database file, to the table of the fastest
 * routine per machine tag. The fixture supplies a scratch folder and Write; the tests place run
 * files there, let RunResultsCommands import them and compare the written table with
 * WinnersTableText of the winners they expect. Imports and table may come in one call or in
 * several, as long as the calls name the same database. One test also passes the table to the
 * CMake script that turns it into rows for the library.
 */
#include "program/CommandLine.h"
#include "program/ResultsCommands.h"

#include "platform/FileReader.h"
#include "report/WinnersTableText.h"
#include "tests/results/ResultsFixture.h"

#include <cstdlib>
#include <sstream>

namespace program_test {
namespace {

using WinnersTableCommandTest = results_test::ScratchFolder;

// The machine tags Dothan and Yonah come from the file names. In a benchmark line the last figure
// is the sum of the three before it, such as 1 + 1 + 58 = 60, and the lowest sum among the
// routines that passed validation wins.
TEST_F(WinnersTableCommandTest, WritesEachTagsFastestCopyFromTheDatabase)
{
    // Dothan: MEZ_2's copy b wins in both runs; Yonah: only the reference passed.
    Write("StrIComp_1.3.1_Benchmark_Dothan.txt",
          results_test::RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100",
                                               "StrIComp_MEZ_IA32_2_a\t8\t1\t1\t78\t80",
                                               "StrIComp_MEZ_IA32_2_b\tC\t1\t1\t58\t60"}) +
              results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_MEZ_IA32_2_a\t8\tPassed",
                                                    "StrIComp_MEZ_IA32_2_b\tC\tPassed"}));
    // StrIComp_TAW_Pas_10_a is twice as fast, 50 against 100, but its validation failed, so the
    // slower reference has to win.
    Write("StrIComp_1.3.1_Benchmark_Yonah.txt",
          results_test::RunBlock("benchmark",
                                 {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_TAW_Pas_10_a\t4\t1\t1\t48\t50"}) +
              results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_TAW_Pas_10_a\t4\tFailed"}));
    // Goes through the parser, so this test also covers how the two options become results
    // commands; the other tests fill the structure themselves.
    const program::CommandLine line = program::ParseCommandLine(
        {"--import=" + folder.string(), "--winners-table=" + (folder / "winners.tsv").string()});
    ASSERT_TRUE(line.results.Any());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(program::RunResultsCommands(line.results, (folder / "db.sqlite").string(), out, err), 0) << err.str();
    // One run is too few to call Dothan's lead clear; on Yonah nothing else passed.
    const library::Winner expected[] = {{"Dothan", "StrIComp_MEZ_IA32_2_b", false}, {"Yonah", "StrIComp_RTL", true}};
    // The third member of a Winner tells whether its lead is clear; the table's text is composed
    // from it by the same function the command is compared with.
    EXPECT_EQ(platform::ReadWholeFile(folder / "winners.tsv"), report::WinnersTableText(expected));
    EXPECT_NE(err.str().find("Wrote " + (folder / "winners.tsv").string() + " (2 machine tags)"), std::string::npos)
        << err.str();
    // The report of what was written goes to the error stream, which leaves standard output empty.
    EXPECT_EQ(out.str(), "");
}

// Tags that the table can't carry are left out with a message, and the table that remains must
// pass through the library's build script. In G the guest StrIComp_example leads with 10, yet the
// row goes to StrIComp_MEZ_IA32_2_b with 60.
TEST_F(WinnersTableCommandTest, AWrittenTableAlwaysBuildsTheLibrary)
{
    // G: a guest wins, so the fastest routine the library carries takes its row.
    Write("StrIComp_1.3.1_Benchmark_G.txt",
          results_test::RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100", "StrIComp_example\t0\t1\t1\t8\t10",
                                               "StrIComp_MEZ_IA32_2_b\tC\t1\t1\t58\t60"}) +
              results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_example\t0\tPassed",
                                                    "StrIComp_MEZ_IA32_2_b\tC\tPassed"}));
    // Quotes, a backslash, an opening bracket, a hash, a semicolon and a non-ASCII letter each
    // make a tag unfit for the table; the last tag is the one that stays.
    const std::string tags[] = {"M5 \"quoted\"", "back\\slash", "[open", "#hash", "semi;colon", "caf\xC3\xA9", "ok-tag"};
    // The loop variable is a reference into the array, so &tag - tags is its index, and the first
    // file is "runs of 0.txt". Such a name holds no tag, which leaves the odd characters out of
    // the file system.
    for (const std::string& tag : tags)
        Write("runs of " + std::to_string(&tag - tags) + ".txt",
              results_test::RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t98\t100"}) +
                  results_test::RunBlock("validation", {"StrIComp_RTL\t4\tPassed"}));
    std::ostringstream out;
    std::ostringstream err;
    // One call per file, since a call carries a single machineTag that stands in for the tag
    // missing from the file name. All calls add to the same database.
    for (const std::string& tag : tags) {
        program::ResultsCommands import;
        import.imports = {(folder / ("runs of " + std::to_string(&tag - tags) + ".txt")).string()};
        import.machineTag = tag;
        ASSERT_EQ(program::RunResultsCommands(import, (folder / "db.sqlite").string(), out, err), 0) << err.str();
    }
    program::ResultsCommands commands;
    commands.imports = {(folder / "StrIComp_1.3.1_Benchmark_G.txt").string()};
    commands.winnersTableFile = (folder / "winners.tsv").string();
    // The imports wrote to the same stream, so it is emptied to leave just the messages of the
    // call that writes the table.
    err.str("");
    ASSERT_EQ(program::RunResultsCommands(commands, (folder / "db.sqlite").string(), out, err), 0) << err.str();
    // The message shows a tag escaped: a backslash is doubled and the bytes outside ASCII appear
    // as \xC3\xA9, while quotes stay as they are.
    for (const char* shown : {"M5 \"quoted\"", "back\\\\slash", "[open", "#hash", "semi;colon", "caf\\xC3\\xA9"})
        EXPECT_NE(err.str().find(std::string("Left out of the winners table: the tag ") + shown + " ("), std::string::npos)
            << shown << "\n" << err.str();
    const library::Winner expected[] = {{"G", "StrIComp_MEZ_IA32_2_b", false}, {"ok-tag", "StrIComp_RTL", true}};
    EXPECT_EQ(platform::ReadWholeFile(folder / "winners.tsv"), report::WinnersTableText(expected));
    // The library's build turns it into its rows.
    const std::string command = std::string("'") + DOVI_CMAKE_COMMAND + "' -DTABLE='" + (folder / "winners.tsv").string() +
                                "' -DOUTPUT='" + (folder / "rows.inc").string() + "' -P '" + DOVI_WINNERS_ROWS_SCRIPT +
                                "' 2>&1";
    // The single quotes keep paths with spaces in one piece for the shell. A status other than 0
    // means the script did not accept the table, and there would be no rows to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The flag of the winner arrives here as a word: false became close for G and true became
    // clear for ok-tag.
    EXPECT_EQ(platform::ReadWholeFile(folder / "rows.inc"),
              "/* Generated from " + (folder / "winners.tsv").string() +
                  "; edit that file. */\nWINNER_ROW(\"G\", \"StrIComp_MEZ_IA32_2_b\", close)\n"
                  "WINNER_ROW(\"ok-tag\", \"StrIComp_RTL\", clear)\n");
}

// With no imports, nothing in this call brings a database into being. The failure gives status 1,
// and no table file may be left behind.
TEST_F(WinnersTableCommandTest, AMissingDatabaseIsAnErrorAndWritesNothing)
{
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
