#include "validation/ContractCheck.h"

#include "modern/VectorRoutines.h"
#include "modern/VectorUsability.h"
#include "platform/FaultGuard.h"
#include "registry/CandidateRegistry.h"
#include "tests/support/ScopedGuests.h"
#include "tests/validation/TestCandidates.h"
#include "validation/EntryValidation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace validation_test {
namespace {

using validation::ChangedByte;
using validation::ContractBreach;

struct Reported {
    int testNumber;
    std::string string1;
    std::string string2;
    ContractBreach breach;
    std::optional<ChangedByte> changed;

    bool operator==(const Reported&) const = default;
};

struct Case {
    const char* what;
    CandidateFunction candidate;
    // How the check ends: true, false, or a fault thrown on.
    enum class End { Passes, Fails, Faults } end;
    std::vector<Reported> reports;
};

TEST(ContractCheckTest, OverReadsAndWritesAreTheOnlyBreaches)
{
    const Case cases[] = {
        {"right signs, nothing else", &ScaledResult, Case::End::Passes, {}},
        // Wrong signs are the 15 tests' business.
        {"reversed signs", &ReversedSign, Case::End::Passes, {}},
        // The first pair is two empty strings; the byte after the first one's terminator lies in the guard.
        {"a read past a terminator", &ReadsPastFirstTerminator, Case::End::Faults,
         {{0, "", "", ContractBreach::ReadsPastTheEnd, std::nullopt}}},
        // Two empty strings give nothing to fold; "a" against "" is the first pair changed.
        {"a write through a pointer", &FoldsArgumentsInPlace, Case::End::Fails,
         {{0, "a", "", ContractBreach::ChangesArguments, ChangedByte{1, 0, 'a', 'A'}}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<Reported> reports;
        const validation::FailureReport record = [&](const validation::Mismatch& mismatch) {
            reports.push_back({mismatch.testNumber, mismatch.string1, mismatch.string2, mismatch.breach,
                               mismatch.changed});
        };
        if (row.end == Case::End::Faults) {
            EXPECT_THROW(validation::CheckContract(row.candidate, record), platform::HardwareFault);
        } else {
            EXPECT_EQ(validation::CheckContract(row.candidate, record), row.end == Case::End::Passes);
        }
        EXPECT_EQ(reports, row.reports);
    }
}

// A vector routine's check reaches twice the widest load: an over-read that
// only strings of 64 bytes or more show passes the check of a guest.
TEST(ContractCheckTest, TheWideCheckReachesLongerStrings)
{
    std::vector<std::string> reported;
    const validation::FailureReport record = [&](const validation::Mismatch& mismatch) {
        reported.push_back(std::string(mismatch.string1) + "|" + mismatch.string2);
    };
    EXPECT_TRUE(validation::CheckContract(&ReadsPastLongTerminators, record));
    EXPECT_THROW(validation::CheckContract(&ReadsPastLongTerminators, record, validation::kLongestContractLengths),
                 platform::HardwareFault);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(reported, std::vector<std::string>{(alphabet + alphabet + alphabet).substr(0, 64) + "|"});
}

// Our own vector routines pass the 15 tests and the wide check.
TEST(ContractCheckTest, TheVectorRoutinesKeepTheContract)
{
    for (const modern::VectorRoutine& routine : modern::VectorRoutines()) {
        if (!modern::FeatureUsable(routine.feature, sysinfo::SystemCpuIdSource()))
            continue;
        const validation::EntryOutcome outcome = validation::ValidateEntry(routine.function, {});
        EXPECT_TRUE(outcome.passed) << routine.name << ": " << outcome.fault;
    }
}

// The fixed field keeps exactly its 15 tests; a guest gets the check after them.
TEST(ContractCheckTest, OnlyAGuestIsChecked)
{
    const validation::EntryOutcome unchecked = validation::ValidateEntry(&FoldsArgumentsInPlace, {});
    EXPECT_TRUE(unchecked.passed);
    EXPECT_TRUE(unchecked.failureMessages.empty());

    const support_test::ScopedGuests guest({"StrIComp_folds"}, &FoldsArgumentsInPlace);
    const validation::EntryOutcome checked = validation::ValidateEntry(&FoldsArgumentsInPlace, {});
    EXPECT_FALSE(checked.passed);
    ASSERT_TRUE(checked.firstMismatch);
    EXPECT_EQ(checked.firstMismatch->breach, ContractBreach::ChangesArguments);
    EXPECT_EQ(checked.failureMessages,
              std::vector<std::string>{"Function changes its arguments in Validate String1: a String2: "});
    EXPECT_EQ(checked.fault, "");
    // The 15 tests drew what a passing run draws, and the check draws nothing.
    EXPECT_EQ(checked.generatorAfter, unchecked.generatorAfter);
}

} // namespace
} // namespace validation_test
