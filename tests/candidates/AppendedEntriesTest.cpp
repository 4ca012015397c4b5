// Entries appended after the fixed field leave the fixed field as it was and
// are selected like any other entry.

#include "registry/CandidateRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace candidates_test {
namespace {

std::int32_t AlwaysLess(const char*, const char*)
{
    return -1;
}

std::int32_t AlwaysGreater(const char*, const char*)
{
    return 1;
}

// A copy of what the registry tells about an entry, with its own string, so it can be compared
// after entries are added or removed.
struct Row {
    std::string name;
    CandidateFunction function;
    bool isGuest;
    char digit;
};

std::vector<Row> Snapshot()
{
    std::vector<Row> rows;
    for (const registry::Entry& entry : registry::Entries())
        rows.push_back({entry.displayName, entry.function, entry.isGuest, registry::AlignmentDigit(entry.function)});
    return rows;
}

// Lets whole snapshots be compared. The function address counts too, so an entry that kept its
// name but changed its function is noticed.
bool operator==(const Row& a, const Row& b)
{
    return a.name == b.name && a.function == b.function && a.isGuest == b.isGuest && a.digit == b.digit;
}

class AppendedEntries : public ::testing::Test {
protected:
    // The registry outlives a test, so entries are removed here even when an assertion ended the
    // test early; the next test relies on finding just the fixed field.
    void TearDown() override { registry::RemoveAppendedEntries(); }
};

TEST_F(AppendedEntries, FollowTheFixedFieldWhichStaysAsItWas)
{
    const std::vector<Row> fixed = Snapshot();
    const int fixedCount = registry::FixedEntryCount();
    ASSERT_EQ(registry::EntryCount(), fixedCount);
    for (const registry::Entry& entry : registry::Entries())
        EXPECT_FALSE(entry.isGuest) << entry.displayName;

    std::string name = "my_compare";
    // The returned index is the old entry count, as indices start at 0.
    EXPECT_EQ(registry::AppendEntry(name, &AlwaysLess, true), fixedCount);
    name = "overwritten"; // the registry holds its own copy
    EXPECT_EQ(registry::AppendEntry("test_only", &AlwaysGreater, false), fixedCount + 1);

    ASSERT_EQ(registry::EntryCount(), fixedCount + 2);
    EXPECT_EQ(registry::FixedEntryCount(), fixedCount);
    std::vector<Row> now = Snapshot();
    // Copied out before the resize below cuts these rows off.
    const std::vector<Row> appended(now.begin() + fixedCount, now.end());
    now.resize(static_cast<std::size_t>(fixedCount));
    EXPECT_EQ(now, fixed);
    ASSERT_EQ(appended.size(), 2u);
    EXPECT_EQ(appended[0].name, "my_compare");
    EXPECT_TRUE(appended[0].isGuest);
    EXPECT_EQ(appended[1].name, "test_only");
    EXPECT_FALSE(appended[1].isGuest);

    // The order matters: it ends on the first appended entry, so AlwaysLess stays selected for the
    // checks after the loop.
    for (int index : {fixedCount + 1, 0, fixedCount}) {
        registry::SelectCandidate(index);
        EXPECT_EQ(registry::CurrentCandidate(), registry::Entries()[static_cast<std::size_t>(index)].function) << index;
    }
    EXPECT_EQ(registry::CurrentCandidate()("a", "b"), -1);
    // One past the last index. The refused selection must leave the earlier one in place, as the
    // next line checks.
    EXPECT_THROW(registry::SelectCandidate(fixedCount + 2), std::runtime_error);
    EXPECT_EQ(registry::CurrentCandidate(), &AlwaysLess);
}

TEST_F(AppendedEntries, RemovingThemLeavesTheFixedFieldAndUnsetsAnAppendedSelection)
{
    const std::vector<Row> fixed = Snapshot();
    const int index = registry::AppendEntry("guest", &AlwaysLess, true);
    registry::SelectCandidate(index);
    registry::RemoveAppendedEntries();
    EXPECT_EQ(Snapshot(), fixed);
    // The selected function belonged to a removed entry, so the selection becomes null instead of
    // keeping it.
    EXPECT_EQ(registry::CurrentCandidate(), nullptr);
    EXPECT_THROW(registry::SelectCandidate(index), std::runtime_error);

    // A selection in the fixed field outlives the removal.
    registry::AppendEntry("guest", &AlwaysLess, true);
    registry::SelectCandidate(1);
    const CandidateFunction selected = registry::CurrentCandidate();
    registry::RemoveAppendedEntries();
    EXPECT_EQ(registry::CurrentCandidate(), selected);
}

// Validate All takes entries of unknown cost first: an appended entry may be the longest.
TEST_F(AppendedEntries, HaveNoExpectedValidationCostUnlikeTheFixedField)
{
    const int fixedCount = registry::FixedEntryCount();
    EXPECT_EQ(registry::ExpectedValidationCost(0), 100) << "the reference is the unit";
    for (int index = 1; index < fixedCount; ++index) {
        // Ends the test on an empty cost, since the next line dereferences it.
        ASSERT_TRUE(registry::ExpectedValidationCost(index)) << index;
        EXPECT_GT(*registry::ExpectedValidationCost(index), 0) << index;
    }
    registry::AppendEntry("guest", &AlwaysLess, true);
    // Below the range, the appended entry itself, and one past the end: each gives an empty cost
    // and no exception.
    for (int index : {-1, fixedCount, fixedCount + 1})
        EXPECT_EQ(registry::ExpectedValidationCost(index), std::nullopt) << index;
}

TEST_F(AppendedEntries, NeedAFunction)
{
    // A null function is refused with invalid_argument, unlike the runtime_error for a bad index,
    // and the count below shows that no entry was left behind.
    EXPECT_THROW(registry::AppendEntry("nothing", nullptr, true), std::invalid_argument);
    EXPECT_EQ(registry::EntryCount(), registry::FixedEntryCount());
}

} // namespace
} // namespace candidates_test
