/*
 * Pins down the three string sets that the benchmark workloads compare. The two fixed tables,
 * mixed strings and names, are checked against literal lengths, bytes and statistics, so an edit
 * to an entry shows up here. Their storage is checked too, because equal addresses could shorten a
 * comparison. The prefix chain is built at run time from a random generator that the caller passes
 * in; its tests replay the same draws with a second generator and compare the bytes and the final
 * seed.
 */
#include "benchmark/DataSets.h"

#include "candidates/StrIComp.h"
#include "validation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace benchmark_test {
namespace {

using benchmarking::DataSets;

// Copies the texts, so the result says nothing about where an entry is stored; checks on addresses
// go back to the raw table. A copy ends at the entry's first zero byte.
std::vector<std::string> Entries(const char* const* table, int count)
{
    return {table, table + count};
}

// Splits at every single space, so n spaces give n + 1 words: "a  b" becomes "a", "" and "b",
// which lets the caller spot a double or outer space. A text without a space comes back as one
// word.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        words.push_back(text.substr(start, space - start));
    words.push_back(text.substr(start));
    return words;
}

std::size_t TotalLength(const std::vector<std::string>& entries)
{
    std::size_t total = 0;
    for (const std::string& entry : entries)
        total += entry.size();
    return total;
}

TEST(MixedStringSet, HasTheFixedLengthsAndTotal)
{
    const DataSets sets;
    const auto entries = Entries(sets.MixedStrings(), benchmarking::kMixedStringCount);
    const std::size_t lengths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                   22, 23, 24, 25, 26, 27, 27, 28, 28, 29, 29, 30, 30, 31, 32, 33, 34, 34, 34, 34,
                                   34, 34, 34, 36, 37, 38, 39, 42, 46, 51, 59, 66, 41, 54, 49, 80, 15, 63, 72, 45,
                                   17, 20, 32, 34, 4,  2,  2,  4,  6,  11, 13, 16, 21, 24, 26, 17, 14, 11, 8,  8};
    ASSERT_EQ(entries.size(), std::size(lengths));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].size(), lengths[i]) << "entry " << i;
    EXPECT_EQ(TotalLength(entries), 2006u);
    EXPECT_STREQ(sets.MixedStrings()[0], "");
    EXPECT_EQ(entries[1], "S");
    EXPECT_EQ(entries[79], "sadastuo");
}

TEST(MixedStringSet, CarriesItsHighBytesAndQuotesWhereListed)
{
    const DataSets sets;
    const auto entries = Entries(sets.MixedStrings(), benchmarking::kMixedStringCount);
    // Entry, then 1-based position and value of every byte of 128 and above.
    const std::map<int, std::vector<std::pair<int, int>>> highBytes = {
        {20, {{20, 0xA8}}}, {21, {{21, 0xA8}}}, {22, {{22, 0xA8}}}, {23, {{22, 0xA8}}}, {24, {{23, 0xA8}}},
        {34, {{19, 0xA7}, {31, 0xA8}}}, {43, {{35, 0xA8}}}, {48, {{33, 0xA4}}},
        {51, {{34, 0xB4}, {35, 0xB4}, {36, 0xA8}, {43, 0xE6}, {44, 0xF8}}},
        {53, {{36, 0xBD}, {45, 0xF8}}}, {57, {{48, 0xA8}, {50, 0xB4}}}, {63, {{29, 0xA4}}},
    };
    for (int i = 0; i < benchmarking::kMixedStringCount; ++i) {
        std::vector<std::pair<int, int>> found;
        // The casts matter where char is signed: 0xA8 would be -88 there and fail the test for 128
        // and above. Entries missing from the map must have no high byte at all.
        for (std::size_t p = 0; p < entries[i].size(); ++p)
            if (static_cast<unsigned char>(entries[i][p]) >= 128)
                found.emplace_back(static_cast<int>(p) + 1, static_cast<unsigned char>(entries[i][p]));
        const auto listed = highBytes.find(i);
        const std::vector<std::pair<int, int>> expected = listed == highBytes.end() ? decltype(found){} : listed->second;
        EXPECT_EQ(found, expected) << "entry " << i;
        const bool hasQuote = entries[i].find('"') != std::string::npos;
        EXPECT_EQ(hasQuote, i == 33 || i == 48 || i == 63) << "entry " << i;
    }
    EXPECT_EQ(entries[33], "qWsedRtfGGyuHjikNbvGt567Cde\"#)(");
    EXPECT_EQ(entries[48], "drtGHYUJikloP!\"#456778890?=)(/&%\xA4##\"\"!vdfgrtyw");
    // The 0xA4 here is the 29th character, matching {29, 0xA4} above. Its hex escape ends at the
    // '!'; a hex digit in that place would become part of the escape.
    EXPECT_EQ(entries[63], "GD#\"!#EFGVJT%fgdu2364trvjFD#\xA4!\"DHH");
}

TEST(MixedStringSet, GroupsCompareEqualWithoutRegardToCase)
{
    const DataSets sets;
    const char* const* entries = sets.MixedStrings();
    EXPECT_STREQ(entries[65], entries[66]);
    const std::vector<std::vector<int>> groups = {{25, 26}, {27, 28}, {29, 30}, {36, 37, 38, 39}, {40, 41}};
    for (const auto& group : groups)
        for (int other : group)
            EXPECT_EQ(StrIComp(entries[group.front()], entries[other]), 0) << group.front() << " and " << other;
    // Both entries are 34 bytes long, so it is their characters that differ, not their lengths.
    EXPECT_NE(StrIComp(entries[41], entries[42]), 0);
}

TEST(NameSet, HasTheShapeOfPersonsNames)
{
    const DataSets sets;
    const auto entries = Entries(sets.Names(), benchmarking::kNameCount);
    ASSERT_EQ(entries.size(), 80u);
    EXPECT_EQ(TotalLength(entries), 1045u);
    EXPECT_EQ(entries[0].size(), 18u);
    EXPECT_FALSE(std::is_sorted(entries.begin(), entries.end()));
    std::map<std::size_t, int> wordCounts;
    int particles = 0;
    int twoCapitalWords = 0;
    std::map<std::string, int> firstWords;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        EXPECT_GE(entry.size(), 8u) << entry;
        EXPECT_LE(entry.size(), 22u) << entry;
        const auto words = Words(entry);
        ++wordCounts[words.size()];
        ++firstWords[words.front()];
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::string& word = words[w];
            // An empty word has to stop the test: all_of is true for it, so it would pass as a
            // particle.
            ASSERT_FALSE(word.empty()) << "double or outer space in " << entry;
            const auto isLower = [](char c) { return (c >= 'a' && c <= 'z') || (c == '\xE6'); };
            const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
            // Each word must be one of three kinds: all lower case, allowed only in the middle of
            // three words; exactly two capitals; or a capital followed by lower case. 0xE6 counts
            // as lower case.
            if (std::all_of(word.begin(), word.end(), isLower)) {
                ++particles;
                EXPECT_EQ(words.size(), 3u) << entry;
                EXPECT_EQ(w, 1u) << entry;
            } else if (word.size() == 2 && std::all_of(word.begin(), word.end(), isUpper)) {
                ++twoCapitalWords;
            } else {
                EXPECT_TRUE(isUpper(word.front()) && std::all_of(word.begin() + 1, word.end(), isLower)) << entry;
            }
        }
        const auto e6 = std::count(entry.begin(), entry.end(), '\xE6');
        EXPECT_EQ(e6, i == 3 ? 1 : 0) << entry;
        for (char c : entry)
            EXPECT_TRUE(c == ' ' || c == '\xE6' || std::isalpha(static_cast<unsigned char>(c))) << entry;
    }
    EXPECT_LT(entries[3].find('\xE6'), entries[3].find(' '));
    EXPECT_EQ(wordCounts, (std::map<std::size_t, int>{{1, 1}, {2, 72}, {3, 7}}));
    EXPECT_EQ(Words(entries[32]).size(), 1u);
    EXPECT_EQ(particles, 2);
    EXPECT_EQ(twoCapitalWords, 1);

    // How many first words open how many entries.
    std::map<int, int> repetitions;
    for (const auto& [word, count] : firstWords)
        ++repetitions[count];
    // Counted in entries this is 50 * 1 + 4 * 2 + 1 * 3 + 2 * 4 + 1 * 5 + 1 * 6 = 80, so the map
    // accounts for the whole set, with 59 different first words.
    EXPECT_EQ(repetitions, (std::map<int, int>{{1, 50}, {2, 4}, {3, 1}, {4, 2}, {5, 1}, {6, 1}}));
}

TEST(NameSet, RepeatsExactlyThreeTexts)
{
    const DataSets sets;
    const auto entries = Entries(sets.Names(), benchmarking::kNameCount);
    EXPECT_EQ(entries[4], entries[34]);
    EXPECT_EQ(entries[7], entries[37]);
    EXPECT_EQ(entries[45], entries[76]);
    EXPECT_EQ(Words(entries[7]).size(), 3u);
    // 80 entries with three texts present twice leave 77 distinct ones, so no further repeat can
    // hide.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), 77u);
}

// Equal texts at one address, or a short text folded into a longer one's
// tail, would let a candidate's equal-address shortcut skip a comparison.
TEST(FixedSets, EveryEntryHasStorageOfItsOwn)
{
    const DataSets sets;
    struct Extent {
        const char* begin;
        const char* end; // one past the terminator
        std::string entry;
    };
    std::vector<Extent> extents;
    const auto collect = [&](const char* const* table, int count, const std::string& set) {
        for (int i = 0; i < count; ++i)
            extents.push_back({table[i], table[i] + std::strlen(table[i]) + 1, set + " " + std::to_string(i)});
    };
    collect(sets.MixedStrings(), benchmarking::kMixedStringCount, "mixed");
    collect(sets.Names(), benchmarking::kNameCount, "name");
    ASSERT_EQ(extents.size(), 160u);
    // std::less orders pointers into unrelated objects consistently, which the built-in < does not
    // promise. Once the extents are sorted by start, comparing neighbours is enough to rule out an
    // overlap anywhere.
    std::ranges::sort(extents, std::less<>{}, &Extent::begin);
    // Touching is allowed: end is one past the terminator, so it may equal the next begin. An
    // empty entry still occupies its terminator byte.
    for (std::size_t i = 1; i < extents.size(); ++i)
        EXPECT_LE(extents[i - 1].end, extents[i].begin) << extents[i - 1].entry << " overlaps " << extents[i].entry;

    // The equal texts of the sets, one by one.
    const std::pair<const char* const*, std::pair<int, int>> equalTexts[] = {
        {sets.MixedStrings(), {65, 66}}, {sets.Names(), {4, 34}}, {sets.Names(), {7, 37}}, {sets.Names(), {45, 76}}};
    for (const auto& [table, pair] : equalTexts) {
        EXPECT_STREQ(table[pair.first], table[pair.second]);
        EXPECT_NE(table[pair.first], table[pair.second]) << pair.first << " and " << pair.second;
    }
}

TEST(PrefixChain, IsEmptyUntilRebuiltAndKeepsEntryZeroEmpty)
{
    DataSets sets;
    for (int i = 0; i < benchmarking::kPrefixChainCount; ++i)
        EXPECT_STREQ(sets.PrefixChain()[i], "") << i;
    validation::RandomGenerator generator;
    sets.RebuildPrefixChain(generator);
    EXPECT_STREQ(sets.PrefixChain()[0], "");
}

// Every rebuild: entry i is the first i bytes of entry 299, starts with "S",
// holds bytes 1 to 254 only; exactly 298 values are drawn.
void ExpectWellFormedChain(const DataSets& sets)
{
    const char* const* chain = sets.PrefixChain();
    const std::string longest = chain[299];
    // A zero byte anywhere would end the string early and fail this check, which is how bytes of 0
    // are ruled out. The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(longest.size(), 299u);
    EXPECT_STREQ(chain[1], "S");
    for (int i = 1; i < benchmarking::kPrefixChainCount; ++i)
        EXPECT_EQ(std::string(chain[i]), longest.substr(0, static_cast<std::size_t>(i))) << i;
    for (char c : longest)
        EXPECT_NE(static_cast<unsigned char>(c), 255);
}

TEST(PrefixChain, FirstRebuildAfterAFreshStartIsAlwaysTheSame)
{
    DataSets sets;
    validation::RandomGenerator generator;
    sets.RebuildPrefixChain(generator);
    ExpectWellFormedChain(sets);
    // The generator's first draws are 0, 8, 219, 51, 69: the drawn 0 becomes 'X'.
    EXPECT_EQ(std::string(sets.PrefixChain()[6]), std::string("SX\x08\xDB\x33\x45"));

    // Builds the longest entry by hand with a second new generator, which relies on new generators
    // sharing a starting seed. Positions 2 to 299 take one draw each, 298 in all; position 1 is
    // the fixed "S".
    validation::RandomGenerator expected;
    std::string bytes = "S";
    for (int i = 2; i < benchmarking::kPrefixChainCount; ++i) {
        const auto drawn = static_cast<char>(expected.Draw(255));
        // A drawn 0 would terminate the string, so 'X' takes its place. The replacement costs no
        // further draw, as the equal seeds below confirm.
        bytes += drawn == 0 ? 'X' : drawn;
    }
    EXPECT_EQ(sets.PrefixChain()[299], bytes);
    EXPECT_EQ(generator.Seed(), expected.Seed());
}

TEST(PrefixChain, LaterRebuildsFollowTheGeneratorAndStayWellFormed)
{
    DataSets sets;
    validation::RandomGenerator generator;
    // Moves the generator away from its starting state, so this does not just repeat the chain of
    // a fresh start.
    for (int i = 0; i < 1000; ++i)
        generator.Draw(255);
    // Taken before the first rebuild, with a state of its own. Advanced by the 298 draws of that
    // rebuild, it produces the second chain in a new DataSets, which shows that a chain depends on
    // the generator's state and not on what the set held before.
    validation::RandomGenerator twin = generator;
    sets.RebuildPrefixChain(generator);
    const std::string first = sets.PrefixChain()[299];
    sets.RebuildPrefixChain(generator);
    ExpectWellFormedChain(sets);
    EXPECT_NE(sets.PrefixChain()[299], first);

    for (int i = 0; i < 298; ++i)
        twin.Draw(255);
    DataSets other;
    other.RebuildPrefixChain(twin);
    EXPECT_STREQ(other.PrefixChain()[299], sets.PrefixChain()[299]);
}

} // namespace
} // namespace benchmark_test
