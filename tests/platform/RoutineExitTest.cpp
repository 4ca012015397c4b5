#include "platform/RoutineExit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace platform_test {
namespace {

constexpr int kStatus = 4;

// An exit() inside a routine ends the program with the status asked for at
// start-up, naming the routine and the command; outside one, the program's
// own exit is left alone. Each runs in a child process of its own.
TEST(RoutineExitDeathTest, AnExitInsideARoutineIsNamedAndEndsWithTheStatusOfItsOwn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::EndRoutineExitsWith(kStatus);
            const platform::RoutineScope scope("StrIComp_x", "Validate");
            std::exit(0);
        },
        ::testing::ExitedWithCode(kStatus), "^Error: StrIComp_x ended the program \\(exit status 0\\) during Validate\n$");
    // From a worker thread, with scopes nested: the innermost names the routine.
    EXPECT_EXIT(
        {
            platform::EndRoutineExitsWith(kStatus);
            std::thread([] {
                const platform::RoutineScope outer("StrIComp_outer", "Validate All");
                const platform::RoutineScope inner("StrIComp_y", "Benchmark");
                std::exit(7);
            }).join();
        },
        ::testing::ExitedWithCode(kStatus), "^Error: StrIComp_y ended the program \\(exit status 7\\) during Benchmark\n$");
    EXPECT_EXIT(
        {
            platform::EndRoutineExitsWith(kStatus);
            { const platform::RoutineScope ended("StrIComp_x", "Validate"); }
            std::exit(5);
        },
        ::testing::ExitedWithCode(5), "^$");
}

TEST(RoutineExitDeathTest, AnEndedInnerScopeGivesTheRoutineBackToTheOuter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::EndRoutineExitsWith(kStatus);
            const platform::RoutineScope outer("A", "Validate");
            { const platform::RoutineScope inner("B", "Benchmark"); }
            std::exit(3);
        },
        ::testing::ExitedWithCode(kStatus), "^Error: A ended the program \\(exit status 3\\) during Validate\n$");
    const platform::RoutineScope outer("A", "Validate");
    EXPECT_EQ(platform::RoutineExitMessage(outer, 3), "Error: A ended the program (exit status 3) during Validate");
}

} // namespace
} // namespace platform_test
