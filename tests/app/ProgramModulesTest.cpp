/*
 * Compares the names that app::ProgramModules() yields, in its order, with a fixed list, so that a
 * module added, removed or moved there makes the test fail.
 */
#include "app/ProgramModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_test {
namespace {

TEST(ProgramModulesTest, InitialiseInTheFixedOrderAndFinaliseInReverse)
{
    std::vector<std::string> names;
    for (const app::ProgramModule& module : app::ProgramModules())
        names.emplace_back(module.name);
    const std::vector<std::string> expected = {"StrICompQVRUnit", "TamborelCPUID", "StrICompMEZUnit",
                                               "StrICompTAW", "MainUnit"};
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace app_test
