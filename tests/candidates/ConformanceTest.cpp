// One conformance suite over every registered entry: exact results where the
// algorithm promises them, sign agreement with the oracle everywhere.

#include "AlgorithmFacts.h"
#include "FieldParameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace candidates_test {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

class Conformance : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        facts_ = FactsOf(entry_.displayName);
        ASSERT_NE(facts_, nullptr) << entry_.displayName;
    }

    // Calls the entry on both strings and records a mismatch with the exact
    // result the oracle predicts; reports at most a few of many.
    void Check(const char* first, const char* second)
    {
        const std::int32_t expected = ExpectedResult(facts_->result, FoldedDifference(first, second));
        const std::int32_t actual = entry_.function(first, second);
        if (actual != expected && ++mismatches_ <= 5)
            ADD_FAILURE() << entry_.displayName << " on \"" << first << "\" vs \"" << second << "\": " << actual
                          << ", expected " << expected;
    }

    void TearDown() override { EXPECT_EQ(mismatches_, 0) << "mismatches of " << entry_.displayName; }

    const registry::Entry& entry_ = EntryAt(GetParam());
    const candidates::Algorithm* facts_ = nullptr;
    int mismatches_ = 0;
};

struct EdgeCase {
    std::string_view first;
    std::string_view second;
    std::int32_t difference; // the reference's value; the sign algorithms give its sign
};

// Hand-computed values, so the oracle is checked too.
constexpr EdgeCase kEdgeCases[] = {
    {"", "", 0},
    {"", "a", -0x41},
    {"a", "", 0x41},
    {"", "R", -82},
    {"ab", "abc", -0x43},
    {"abc", "ABC", 0},
    {"ABC", "abc", 0},
    {"abc", "ABD", -1},
    {"abc", "abd", -1},
    {"ABD", "abc", 1},
    {"a", "c", -2},
    {"b", "", 66},
    {"[", "a", 26},
    {"_", "a", 0x5F - 0x41},
    {"\\", "B", 0x5C - 0x42},
    {"]", "z", 0x5D - 0x5A},
    {"^", "Z", 0x5E - 0x5A},
    {"`", "z", 0x60 - 0x5A},
    {"@", "`", 0x40 - 0x60},
    {"z", "{", 0x5A - 0x7B},
    {"\xE9", "E", 164},
    {"\xE6", "\xC6", 0x20},
    {"\xE6", "z", 0xE6 - 0x5A},
    {"Hello, World", "hELLO, wORLD", 0},
    {"abc\0x"sv, "ABC\0y"sv, 0}, // bytes after the terminators
    {"a\0\xFF"sv, "a\0\x01"sv, 0},
};

TEST_P(Conformance, EdgeCasesGiveTheAlgorithmsExactValue)
{
    for (const EdgeCase& edge : kEdgeCases) {
        ASSERT_EQ(FoldedDifference(edge.first.data(), edge.second.data()), edge.difference) << edge.first;
        EXPECT_EQ(entry_.function(edge.first.data(), edge.second.data()), ExpectedResult(facts_->result, edge.difference))
            << '"' << edge.first << "\" vs \"" << edge.second << '"';
    }
}

TEST_P(Conformance, AllFirstBytePairs)
{
    for (int b1 = 0; b1 < 256; ++b1)
        for (int b2 = 0; b2 < 256; ++b2) {
            // A second position that differs only in case; after an empty
            // string it lies beyond the terminator and must not count.
            const char first[] = {static_cast<char>(b1), 'k', 0};
            const char second[] = {static_cast<char>(b2), 'K', 0};
            Check(first, second);
            const char firstAlone[] = {static_cast<char>(b1), 0};
            const char secondAlone[] = {static_cast<char>(b2), 0};
            Check(firstAlone, secondAlone);
        }
}

TEST_P(Conformance, AllShortStrings)
{
    // Lower and upper case of one letter, a letter of its own, a byte between
    // the cases, a byte above 0x7F and one below the letters.
    const std::string alphabet = "aAB_\xE9\x01";
    std::vector<std::string> strings = {""};
    for (std::size_t from = 0, length = 1; length <= 3; ++length) {
        const std::size_t to = strings.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet)
                strings.push_back(strings[i] + c);
        from = to;
    }
    for (const std::string& first : strings)
        for (const std::string& second : strings)
            Check(first.c_str(), second.c_str());
}

TEST_P(Conformance, WalksEndAtEveryPositionOfAnUnrolledIteration)
{
    // Lengths past two full iterations of the three-position loop, ending by
    // a difference or by either terminator at every position.
    const std::string lower = "abcdefghijkl";
    const std::string upper = "ABCDEFGHIJKL";
    for (std::size_t length = 0; length <= lower.size(); ++length) {
        const std::string first = lower.substr(0, length);
        const std::string same = upper.substr(0, length);
        const std::string longer = same + 'M';
        Check(first.c_str(), same.c_str());
        Check(first.c_str(), longer.c_str());
        Check(longer.c_str(), first.c_str());
        for (std::size_t position = 0; position < length; ++position) {
            std::string differing = same;
            differing[position] = '~';
            Check(first.c_str(), differing.c_str());
            Check(differing.c_str(), first.c_str());
        }
    }
}

TEST_P(Conformance, SameAddressTwiceGivesExactlyZero)
{
    for (const char* text : {"", "a", "Hello, World", "\xE9\xFF\x01 mixed Case"})
        EXPECT_EQ(entry_.function(text, text), 0) << '"' << text << '"';
    const std::string longText(1000, 'q');
    EXPECT_EQ(entry_.function(longText.c_str(), longText.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Field, Conformance, EveryEntry(), EntryName);

TEST(NullPointers, SortBelowEveryStringInTheNullSafeAlgorithm)
{
    int nullSafe = 0;
    for (const registry::Entry& entry : registry::Entries()) {
        const candidates::Algorithm* facts = FactsOf(entry.displayName);
        if (facts == nullptr || !facts->acceptsNull)
            continue;
        ++nullSafe;
        EXPECT_EQ(entry.function(nullptr, nullptr), 0) << entry.displayName;
        EXPECT_EQ(entry.function(nullptr, ""), -1) << entry.displayName;
        EXPECT_EQ(entry.function("", nullptr), 1) << entry.displayName;
        EXPECT_EQ(entry.function(nullptr, "a"), -1) << entry.displayName;
        EXPECT_EQ(entry.function("a", nullptr), 1) << entry.displayName;
    }
    EXPECT_EQ(nullSafe, 4);
}

} // namespace
} // namespace candidates_test
