#include "frontends/console/ConsoleProgress.h"

#include "program/CommandLine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace console_test {
namespace {

struct EstimateCase {
    const char* name;
    int step;
    int steps;
    double seconds; // since the command's first step
    const char* left;
};

class TimeLeft : public ::testing::TestWithParam<EstimateCase> {};

// The estimate on the last line, after the injected clock moved on by the case's seconds.
TEST_P(TimeLeft, FollowsTheWorkDone)
{
    const EstimateCase& c = GetParam();
    ui::MainWindow window;
    window.FunctionSelectionRadioGroup.items = {"StrIComp_RTL"};
    window.FunctionSelectionRadioGroup.SetItemIndex(0);
    support_test::ScriptedCounter counter;
    counter.step = 0;
    std::ostringstream err;
    console::ProgressReporter progress(window, counter, err);
    ui::ProgressStep step{.command = &window.ValidateAllButton, .steps = c.steps};
    progress.StepStarting(step);
    counter.now = static_cast<std::int64_t>(c.seconds * 1e9);
    step.step = c.step;
    progress.StepStarting(step);
    const std::string text = err.str();
    EXPECT_EQ(text.substr(text.rfind(", ") + 2), std::string(c.left) + "\n") << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeLeft,
    ::testing::Values(
        // One at a time: the time per finished step times the steps left.
        EstimateCase{"OneAtATime", 1, 56, 10, "about 9 min left"},
        EstimateCase{"OneAtATimeHalfWay", 28, 56, 40, "about 40 s left"},
        // Seconds up to five minutes, where whole minutes would be off by up to a sixth.
        EstimateCase{"TwoAndAHalfMinutes", 28, 56, 150, "about 150 s left"},
        EstimateCase{"FiveMinutes", 28, 56, 300, "about 5 min left"},
        // Steps counted in units of work, the work done ahead included.
        EstimateCase{"UnitsOfWork", 700, 5600, 10, "about 70 s left"},
        EstimateCase{"UnitsOfWorkNearTheEnd", 5544, 5600, 54, "about 1 s left"},
        EstimateCase{"AllDone", 56, 56, 60, "about 0 s left"},
        // The largest sweep count Benchmark All takes, over the field and two guests.
        EstimateCase{"LongestBenchmarkAll", 1, program::kMaxRounds * 58, 1.5, "about 2 h left"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace console_test
