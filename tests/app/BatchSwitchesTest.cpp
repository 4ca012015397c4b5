/*
 * Runs app::ParseBatchSwitches over a table of command lines and compares the clean, benchmark and
 * validate flags it returns with those of the row. Each row becomes a test of its own, named by
 * CaseName after its arguments.
 */
#include "app/BatchSwitches.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

struct SwitchCase {
    std::vector<std::string> arguments;
    bool clean;
    bool benchmark;
    bool validate;
};

class BatchSwitchesTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(BatchSwitchesTest, MatchesExactNamesAfterDashOrSlashInAnyCase)
{
    const SwitchCase& expected = GetParam();
    const app::BatchSwitches switches = app::ParseBatchSwitches(expected.arguments);
    EXPECT_EQ(switches.clean, expected.clean);
    EXPECT_EQ(switches.benchmark, expected.benchmark);
    EXPECT_EQ(switches.validate, expected.validate);
}

// Readable case names: the arguments with their switch characters spelled out.
std::string CaseName(const ::testing::TestParamInfo<SwitchCase>& info)
{
    // GoogleTest takes only letters, digits and underscores in a case name and wants it unique,
    // hence the words for the characters and the leading index: row 0 gives case0_slashc_slashv.
    std::string name = "case" + std::to_string(info.index);
    for (const std::string& argument : info.param.arguments) {
        name += '_';
        for (char c : argument)
            name += c == '-' ? std::string("dash") : c == '/' ? std::string("slash") : std::string(1, c);
    }
    return name;
}

// The rows fix the edges of a match: "/bench" sets nothing although it begins with b, "b" lacks
// its dash or slash, "/C" counts like "/c", and a lone "-" or "/" sets nothing.
INSTANTIATE_TEST_SUITE_P(CommandLines, BatchSwitchesTest,
                         ::testing::Values(SwitchCase{{"/c", "/v"}, true, false, true},
                                           SwitchCase{{"-b", "-v"}, false, true, true},
                                           SwitchCase{{"/bench"}, false, false, false},
                                           SwitchCase{{"b"}, false, false, false},
                                           SwitchCase{{"/C"}, true, false, false},
                                           SwitchCase{{"-V", "--console"}, false, false, true},
                                           SwitchCase{{"-", "/", ""}, false, false, false},
                                           SwitchCase{{}, false, false, false}),
                         CaseName);

} // namespace
} // namespace app_test
