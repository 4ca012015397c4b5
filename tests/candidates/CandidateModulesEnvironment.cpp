// The family modules' initialisation and finalisation around the whole test
// program, as the program entry runs them.

#include "candidates/StrICompMEZUnit.h"
#include "candidates/StrICompQVRUnit.h"
#include "candidates/StrICompTAW.h"

#include <gtest/gtest.h>

namespace candidates_test {
namespace {

class CandidateModules : public ::testing::Environment {
public:
    void SetUp() override
    {
        InitializeStrICompQVRUnit();
        InitializeStrICompMEZUnit();
        InitializeStrICompTAW();
    }

    void TearDown() override
    {
        FinalizeStrICompTAW();
        FinalizeStrICompQVRUnit();
    }
};

[[maybe_unused]] ::testing::Environment* const kModules = ::testing::AddGlobalTestEnvironment(new CandidateModules);

} // namespace
} // namespace candidates_test
