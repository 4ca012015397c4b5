#include "program/CommandLine.h"

#include "platform/FileReader.h"

#include <gtest/gtest.h>

#include <string>

namespace program_test {
namespace {

constexpr std::string_view kBegin = "<!-- options begin";
constexpr std::string_view kEnd = "<!-- options end -->";

// The README's table of options as the option table gives it: one row per
// option in --help's order, its synopsis and its --help text.
std::string OptionRows()
{
    std::string rows = "| option | effect |\n| --- | --- |\n";
    for (const program::Option& option : program::Options())
        rows += "| `" + program::Synopsis(option) + "` | " + std::string(option.help) + " |\n";
    return rows;
}

TEST(ReadmeOptionsTest, TheReadmesTableOfOptionsIsTheOptionTable)
{
    const std::string readme = platform::ReadWholeFile(DOVI_README);
    const std::size_t begin = readme.find(kBegin);
    ASSERT_NE(begin, std::string::npos) << "README.md has no line starting " << kBegin;
    const std::size_t rowsStart = readme.find('\n', begin) + 1;
    const std::size_t end = readme.find(kEnd, rowsStart);
    ASSERT_NE(end, std::string::npos) << "README.md has no line " << kEnd;
    EXPECT_EQ(readme.substr(rowsStart, end - rowsStart), OptionRows())
        << "Put these rows between the two marks in README.md:\n"
        << OptionRows();
}

} // namespace
} // namespace program_test
