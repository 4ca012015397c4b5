// No candidate reads a byte beyond either terminator: strings end right
// before a page that may not be read, so an over-read faults.

#include "AlgorithmFacts.h"
#include "FieldParameter.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace candidates_test {
namespace {

using platform::GuardedPage;

class GuardPage : public ::testing::TestWithParam<int> {
protected:
    const registry::Entry& entry_ = EntryAt(GetParam());
};

// Runs each length from 0 to 300, in both argument orders, against an equal string in the other
// case and against one a byte longer.
TEST_P(GuardPage, NoReadBeyondEitherTerminator)
{
    constexpr std::size_t kLongest = 300;
    std::string lower;
    std::string upper;
    std::vector<std::string> longer; // upper-case prefixes one byte longer, in ordinary memory
    for (std::size_t i = 0; i <= kLongest; ++i) {
        // Pushed before upper grows, so longer[i] holds i letters and then '~': longer[2] is
        // "AB~".
        longer.push_back(upper + '~');
        lower += static_cast<char>('a' + i % 26);
        upper += static_cast<char>('A' + i % 26);
    }
    // Two pages let both arguments end at an unreadable boundary in the same call.
    GuardedPage firstPage;
    GuardedPage secondPage;
    const CandidateFunction function = entry_.function;
    // Both counters live outside the guarded body, so they can still be reported after a fault has
    // abandoned it.
    std::size_t length = 0;
    int wrongSigns = 0;
    // The guarded body owns nothing: a fault abandons it without unwinding.
    try {
        platform::RunUnderFaultGuard([&] {
            for (length = 0; length <= kLongest; ++length) {
                const char* first = firstPage.PlaceAtEnd(std::string_view(lower).substr(0, length));
                const char* second = secondPage.PlaceAtEnd(std::string_view(upper).substr(0, length));
                const char* third = longer[length].c_str();
                wrongSigns += function(first, second) != 0;
                wrongSigns += function(second, first) != 0;
                // The third string still has '~' where the first has its terminator, so the first
                // must compare lower, and higher with the arguments swapped.
                wrongSigns += function(first, third) >= 0;
                wrongSigns += function(third, first) <= 0;
            }
        });
    } catch (const platform::HardwareFault& fault) {
        ADD_FAILURE() << entry_.displayName << " read beyond a terminator at length " << length << ": "
                      << fault.what();
    }
    EXPECT_EQ(wrongSigns, 0) << entry_.displayName;
}

INSTANTIATE_TEST_SUITE_P(Field, GuardPage, EveryEntry(), EntryName);

TEST(SameAddress, TheHandWrittenMEZCopiesReadNothing)
{
    GuardedPage page;
    int unread = 0;
    for (const registry::Entry& entry : registry::Entries()) {
        const candidates::Algorithm* facts = FactsOf(entry.displayName);
        // Entries without facts are passed over along with those that do read their arguments.
        if (facts == nullptr || !facts->sameAddressUnread)
            continue;
        ++unread;
        // Starts at a wrong value, so a call abandoned by a fault also fails the check for 0.
        std::int32_t result = -1;
        EXPECT_NO_THROW(platform::RunUnderFaultGuard([&] { result = entry.function(page.Unreadable(), page.Unreadable()); }))
            << entry.displayName;
        EXPECT_EQ(result, 0) << entry.displayName;
    }
    // Fixes the number of routines tried; without it the test would pass even if the loop skipped
    // every entry.
    EXPECT_EQ(unread, 16);
}

} // namespace
} // namespace candidates_test
