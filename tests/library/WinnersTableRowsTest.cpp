// The winners table from the writer to the rows the library's build compiles in.

#include "platform/AtomicFile.h"
#include "platform/FileReader.h"
#include "report/WinnersTableText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace library_test {
namespace {

namespace fs = std::filesystem;

// Tests in one process share the same folder path, so the destructor must empty it before the next
// test's fixture creates it again.
class WinnersTableRowsTest : public ::testing::Test {
protected:
    WinnersTableRowsTest() : folder_(fs::path(::testing::TempDir()) / ("winners_rows_" + std::to_string(getpid())))
    {
        fs::create_directories(folder_);
    }
    ~WinnersTableRowsTest() override { fs::remove_all(folder_); }

    // Runs the build step on the table text; the rows, or "failed: <its message>".
    std::string Rows(const std::string& table)
    {
        platform::ReplaceFileAtomically(folder_ / "table.tsv", table);
        // The -D definitions come before -P because CMake only passes a script the variables
        // defined ahead of it. Redirecting standard output first and then 2>&1 puts both streams
        // in the log, including CMake's error text.
        const std::string command = std::string(DOVI_CMAKE) + " -DTABLE=" + (folder_ / "table.tsv").string() +
                                    " -DOUTPUT=" + (folder_ / "rows.inc").string() + " -P " +
                                    DOVI_WINNERS_ROWS_SCRIPT + " > " + (folder_ / "log").string() + " 2>&1";
        if (std::system(command.c_str()) != 0)
            return "failed: " + platform::ReadWholeFile(folder_ / "log");
        const std::string rows = platform::ReadWholeFile(folder_ / "rows.inc");
        // Drops the first line of the generated file, so callers compare rows only. Without any
        // newline, find gives npos, npos + 1 wraps to 0, and the whole text is returned.
        return rows.substr(rows.find('\n') + 1);
    }

    fs::path folder_;
};

TEST_F(WinnersTableRowsTest, WrittenTableCompilesToItsRows)
{
    // Given out of tag order, while the expected rows are sorted by tag; the flag false comes out
    // as close and true as clear.
    const library::Winner winners[] = {
        {"Yonah", "StrIComp_QVR_IA32_15_b", false},
        {"Blended_SSE2_Centaur (VIA)_F6_M15", "StrIComp_TAW_Pas_19_a", true},
        {"AMD_64", "StrIComp_RTL", true},
    };
    EXPECT_EQ(Rows(report::WinnersTableText(winners)),
              "WINNER_ROW(\"AMD_64\", \"StrIComp_RTL\", clear)\n"
              "WINNER_ROW(\"Blended_SSE2_Centaur (VIA)_F6_M15\", \"StrIComp_TAW_Pas_19_a\", clear)\n"
              "WINNER_ROW(\"Yonah\", \"StrIComp_QVR_IA32_15_b\", close)\n");
    // With no winners, nothing may follow the dropped first line.
    EXPECT_EQ(Rows(report::WinnersTableText({})), "");
}

TEST_F(WinnersTableRowsTest, HandEditedTableStopsTheBuildAtABadRow)
{
    struct Case {
        const char* table;
        const char* message;
    };
    // Reported line numbers count comments and blank lines: in the last case the blank line is 2,
    // so the repeated Dothan is at 3.
    for (const Case& row : {
             Case{"# head\nDothan\tStrIComp_RTL\tclear\nYonah StrIComp_RTL clear\n", "table.tsv:3: not a row"},
             Case{"Dothan\tStrIComp_RTL\n", "table.tsv:1: not a row"},
             Case{"Dothan\tStrIComp_RTL\tsure\n", "table.tsv:1: not a row"},
             Case{"Dothan\tStrIComp RTL\tclear\n", "table.tsv:1: not a row"},
             Case{"Dot\"han\tStrIComp_RTL\tclear\n", "table.tsv:1: not a row"},
             Case{"Dothan\tStrIComp_RTL\tclear\n\nDothan\tStrIComp_QVR_Pas_6_a\tclose\n",
                  "table.tsv:3: the tag Dothan has a row already"},
         }) {
        const std::string rows = Rows(row.table);
        EXPECT_TRUE(rows.starts_with("failed: ")) << row.table;
        // Searches for the message instead of comparing whole texts, because the log holds
        // everything CMake printed.
        EXPECT_NE(rows.find(row.message), std::string::npos) << row.table << "\n" << rows;
    }
}

} // namespace
} // namespace library_test
