// One Benchmark run with the program's own counter and loop counts, on the
// reference routine: what a user's first click produces.

#include "commands/BenchmarkCommand.h"
#include "registry/CandidateRegistry.h"

#include "tests/benchmark/BenchmarkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace commands_test {
namespace {

TEST(BenchmarkOnTheSystemCounter, TimesTheReferenceIntoAResultLine)
{
    benchmark_test::BenchmarkFixture fixture;
    platform::PerformanceCounter& counter = platform::SystemCounter();
    // The frequency is read before the context that carries it is built. ASSERT ends the test here
    // if the counter gives none, since no timing could follow.
    ASSERT_TRUE(counter.QueryFrequency(fixture.frequency));
    const commands::BenchmarkContext context{
        fixture.window, {counter, fixture.frequency, fixture.dataSets, fixture.generator}, fixture.locale};

    commands::BenchmarkButtonClick(context);

    ASSERT_EQ(fixture.window.ReportRichEdit.LineCount(), 1);
    const std::string line = fixture.window.ReportRichEdit.Line(0);
    std::vector<std::string> fields;
    // On the last field find returns npos, so the unsigned length tab - start runs past the end
    // and substr takes the rest of the line. The break must come before tab + 1, which would wrap
    // to 0 and start the line again.
    for (std::size_t start = 0, tab;; start = tab + 1) {
        tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            break;
    }
    ASSERT_EQ(fields.size(), 6u) << line;
    EXPECT_EQ(fields[0], "StrIComp_RTL");
    EXPECT_EQ(fields[1], std::string(1, registry::AlignmentDigit(registry::Entries()[0].function)));
    long sum = 0;
    for (std::size_t i = 2; i < 5; ++i) {
        ASSERT_EQ(fields[i].find_first_not_of("0123456789"), std::string::npos) << line;
        // A count is written without leading zeros: "0" passes, "07" does not.
        ASSERT_TRUE(fields[i] == "0" || fields[i][0] != '0') << line;
        sum += std::stol(fields[i]);
    }
    // The total must equal the three counts before it: 12, 30 and 8 have to end in "50".
    EXPECT_EQ(fields[5], std::to_string(sum));
    EXPECT_EQ(fixture.window.RuntimeEdit.text, fields[5]);
    EXPECT_EQ(fixture.window.J1Edit.text, "0");
    EXPECT_EQ(fixture.window.J2Edit.text, "0");
    EXPECT_EQ(fixture.window.BenchmarkButton.caption, "Benchmark");
}

} // namespace
} // namespace commands_test
