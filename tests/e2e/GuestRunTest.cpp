// Single guests validated and timed in the console beside a few field entries.

#include "platform/FileReader.h"
#include "tests/e2e/ProgramProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;
using ::testing::MatchesRegex;

// Without a symbol or a name in the switch, these two appear in the output as StrIComp_example and
// StrIComp_faulty.
const std::string kExample = DOVI_EXAMPLE_LIBRARY;
const std::string kFaulty = DOVI_FAULTY_LIBRARY;

// Splits at newlines and drops one carriage return before each, so "a\r\nb\n" gives "a" and "b". A
// final newline adds no empty line, while an empty line in the middle is kept. Empty text gives no
// lines at all.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

// The folder is handed to each program run and is also where a saved report is read back from. It
// carries the process id and the test's name, so no test meets another's files.
class GuestRunTest : public ::testing::Test {
protected:
    GuestRunTest()
        : folder(fs::temp_directory_path() /
                 ("dovi-guest-runs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(folder);
    }
    ~GuestRunTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(GuestRunTest, TheExamplePassesAndAlignCheckShowsItsDigit)
{
    const ProgramRun run = RunProgram(folder, {"--candidate=" + kExample, "--select=56", "--validate", "--align-check"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + 57u) << run.out;
    ASSERT_THAT(lines[0], MatchesRegex("StrIComp_example\t[0-9A-F]\tPassed"));
    // The same digit on the guest's alignment line, after the field's 56.
    EXPECT_EQ(lines[1].rfind("StrIComp_RTL\t", 0), 0u) << lines[1];
    // The guest's digit is not known beforehand, so the two lines are compared with each other.
    // Cutting the seven characters of "\tPassed" off the first leaves name, tab and digit. The
    // ASSERT on lines[0] guarantees that the ending is there to cut.
    EXPECT_EQ(lines[57], lines[0].substr(0, lines[0].size() - std::string_view("\tPassed").size()));
}

// Folding to lower case goes wrong only for characters between the two alphabets. "\" is 92 and
// "D" is 68, so upper-case folding gives 92 - 68 = 24, a positive result, whereas lower-case
// folding turns "D" into 100 and gives 92 - 100 = -8.
TEST_F(GuestRunTest, LowerCaseFoldingFailsInTheRandomReplacementTest)
{
    const ProgramRun run = RunProgram(folder, {"--candidate=" + kFaulty, "--select=56", "--show-error-dialog", "--validate"});
    // A run that recorded a failure.
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_THAT(run.out, MatchesRegex("StrIComp_faulty\t[0-9A-F]\tFailed\n"));
    // The first draws after start-up put "\" (92) against the folded "D" at
    // index 92 of test 3, before test 4 would set "[" against "A".
    EXPECT_NE(run.err.find("Error: Function failed in Validate3 String1: "), std::string::npos) << run.err;
    // The box's text once, what was expected and where the strings differ right after it.
    const std::vector<std::string> lines = Lines(run.err);
    // Exactly one such line, which also means that the search below cannot come back empty.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("Error: Function failed"); }),
              1)
        << run.err;
    const auto box = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with("Error: Function failed"); });
    // Makes sure that a line follows the box before box[1] reads it.
    ASSERT_NE(box + 1, lines.end());
    // The leading dot in .x5C and .x44 stands for the backslash of the printed escape. The values
    // are 92 and 68 in hexadecimal.
    EXPECT_THAT(box[1], MatchesRegex("StrIComp_faulty: expected a positive result, got -[0-9]+; the strings first "
                                     "differ at offset 92: .x5C against .x44"));
}

TEST_F(GuestRunTest, AFaultingGuestFailsAndTheProgramGoesOn)
{
    // The guest faults in Validate and is then timed all the same, before a field entry is
    // validated. Three output lines in this order show that neither fault stopped the run.
    const ProgramRun run = RunProgram(
        folder, {"--candidate=" + kFaulty + ":Faults", "--select=56", "--validate", "--benchmark", "--select=17", "--validate"});
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(run.status, 3) << run.err;
    ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
    EXPECT_THAT(lines[0], MatchesRegex("StrIComp_faulty_Faults\t[0-9A-F]\tFailed"));
    // A timing that failed still gets its line, with 9999 in place of a measured figure at its
    // end.
    EXPECT_THAT(lines[1], MatchesRegex("StrIComp_faulty_Faults\t[0-9A-F]\tFailed\t.*9999"));
    EXPECT_EQ(lines[2], "StrIComp_MEZ_IA32_1_a\t8\tPassed");
}

TEST_F(GuestRunTest, TheExampleGetsAResultLineSortedAmongFieldEntries)
{
    // The guest is selected first and the field entries after it, so the report's order has to
    // come from the totals and not from the order of the switches.
    const ProgramRun run = RunProgram(folder, {"--candidate=" + kExample, "--select=56", "--benchmark", "--select=0",
                                               "--benchmark", "--select=17", "--benchmark", "--save=report.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> report = Lines(platform::ReadWholeFile(folder / "report.txt"));
    ASSERT_EQ(report.size(), 3u);
    std::vector<double> totals;
    bool guestSeen = false;
    for (const std::string& line : report) {
        // Name, digit and four numbers, the last being the total. As an ASSERT it also ensures
        // that std::stod below gets digits to read.
        ASSERT_THAT(line, MatchesRegex("[^\t]+\t[0-9A-F](\t[0-9]+){4}"));
        guestSeen = guestSeen || line.starts_with("StrIComp_example\t");
        totals.push_back(std::stod(line.substr(line.rfind('\t') + 1)));
    }
    EXPECT_TRUE(guestSeen);
    // Smallest total first; equal totals are accepted in either order.
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
}

} // namespace
} // namespace e2e_test
