/*
 * Checks the sets of string pairs that the benchmark measures on: against pinned digests and
 * sizes, against what the name of each set promises, and for shared storage. The tests read one
 * list that is built on first use and then kept. Two of them match a table to that list by
 * position, so the rows must stay in the order in which RealDataWorkloads returns the sets.
 */
#include "benchmark/RealDataSets.h"

#include "candidates/CaseFolding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace benchmark_test {
namespace {

using benchmarking::RealDataWorkload;

// The first place where the two differ ignoring case; the length of the shorter at its terminator.
std::size_t FirstDifference(const char* first, const char* second)
{
    std::size_t place = 0;
    // Only first needs a test for its end: when second ends sooner, its zero byte meets a nonzero
    // byte of first and the loop stops. "abc" against "AB" gives 2.
    while (first[place] != '\0' &&
           candidates::FoldToUpper(static_cast<unsigned char>(first[place])) ==
               candidates::FoldToUpper(static_cast<unsigned char>(second[place])))
        ++place;
    return place;
}

bool EqualIgnoringCase(const char* first, const char* second)
{
    // When one string is a prefix of the other, only one of them has ended here, so both are
    // tested.
    const std::size_t place = FirstDifference(first, second);
    return first[place] == '\0' && second[place] == '\0';
}

const std::vector<RealDataWorkload>& Workloads()
{
    // Built by the first call and handed out by reference, so the tests look at the same strings.
    static const std::vector<RealDataWorkload> workloads = benchmarking::RealDataWorkloads();
    return workloads;
}

// The sets are fixed: a changed seed, draw or layout changes a digest, and
// so every figure measured on it.
TEST(RealDataSetsTest, EachSetIsPinnedByItsDigestAndSize)
{
    // bytesCompared includes the byte that decides: 16384 pairs that differ at once give 16384,
    // and 512 equal pairs of 4096 characters give 512 * 4097 = 2097664, terminators included.
    const struct {
        const char* name;
        std::uint64_t digest;
        std::size_t pairs;
        std::uint64_t bytesCompared;
        bool longStrings;
    } expected[] = {
        {"identifiers", 0x48113E6575EC6AB4ULL, 16384, 135679, false},
        {"sentences", 0x4A591D1B114C9396ULL, 16384, 1086752, false},
        {"keywords", 0x50EFDFB8378F8E98ULL, 16384, 98534, false},
        {"first-byte", 0x3EADBC1DFCD8CF5CULL, 16384, 16384, false},
        {"latin1", 0xE002254D33740B99ULL, 16384, 625593, false},
        {"long-equal", 0x927EE971DD4A8171ULL, 512, 2097664, true},
        {"long-identical", 0x40A3FDCDD5B0BF4FULL, 512, 2097664, true},
    };
    // Ends the test on a mismatch, since the loop indexes the list by the size of the table.
    ASSERT_EQ(Workloads().size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const RealDataWorkload& workload = Workloads()[index];
        SCOPED_TRACE(workload.name);
        EXPECT_EQ(workload.name, expected[index].name);
        EXPECT_EQ(benchmarking::WorkloadDigest(workload), expected[index].digest);
        EXPECT_EQ(workload.pairs.size(), expected[index].pairs);
        EXPECT_EQ(workload.bytesCompared, expected[index].bytesCompared);
        EXPECT_EQ(workload.longStrings, expected[index].longStrings);
    }
    // The seed must reach the drawn strings; if it were ignored, this digest would equal the
    // pinned one.
    EXPECT_NE(benchmarking::WorkloadDigest(benchmarking::RealDataWorkloads(benchmarking::kRealDataSeed + 1)[0]),
              expected[0].digest);
}

// What each set promises: how many pairs are equal ignoring case, where the
// others differ, and which bytes it holds.
TEST(RealDataSetsTest, EachSetHoldsTheCasesItNames)
{
    const struct {
        const char* name;
        std::size_t equalPairs;
        std::size_t shortest;
        std::size_t longest;
    } expected[] = {
        {"identifiers", 8192, 4, 16},   {"sentences", 8192, 40, 100}, {"keywords", 8192, 2, 12},
        {"first-byte", 0, 4, 32},       {"latin1", 8192, 20, 80},     {"long-equal", 512, 4096, 4096},
        {"long-identical", 512, 4096, 4096},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const RealDataWorkload& workload = Workloads()[index];
        SCOPED_TRACE(workload.name);
        std::size_t equal = 0;
        bool highBytes = false;
        bool caseDiffers = false;
        for (const benchmarking::StringPair& pair : workload.pairs) {
            const std::size_t length = std::strlen(pair.first);
            EXPECT_GE(length, expected[index].shortest);
            EXPECT_LE(length, expected[index].longest);
            equal += EqualIgnoringCase(pair.first, pair.second);
            // Exact bytes are compared, so a pair that differs in its letters sets this too. In
            // long-equal, where all 512 pairs are equal ignoring case, only case can set it.
            caseDiffers = caseDiffers || std::strcmp(pair.first, pair.second) != 0;
            highBytes = highBytes || std::any_of(pair.first, pair.first + length,
                                                 [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
            const std::string name = workload.name;
            if (name == "first-byte") {
                EXPECT_EQ(FirstDifference(pair.first, pair.second), 0u);
            }
            // Unequal sentences differ late: for a first string of 41 characters the bound is 41 *
            // 3 / 4 = 30 in whole numbers.
            if (name == "sentences" && !EqualIgnoringCase(pair.first, pair.second)) {
                EXPECT_GE(FirstDifference(pair.first, pair.second), length * 3 / 4);
            }
            if (name == "keywords") {
                EXPECT_TRUE(std::none_of(pair.second, pair.second + std::strlen(pair.second),
                                         [](char byte) { return byte >= 'a' && byte <= 'z'; }));
            }
            if (name == "long-identical") {
                EXPECT_STREQ(pair.first, pair.second);
            }
        }
        EXPECT_EQ(equal, expected[index].equalPairs);
        // Holds both ways: latin1 needs at least one such byte in its first strings, and the other
        // sets may have none there.
        EXPECT_EQ(highBytes, std::string(workload.name) == "latin1");
        EXPECT_EQ(caseDiffers, std::string(workload.name) != "long-identical");
    }
}

// Equal texts are still compared byte by byte: no two strings share storage.
TEST(RealDataSetsTest, NoTwoStringsShareStorage)
{
    for (const RealDataWorkload& workload : Workloads()) {
        // Ordered by address and not by text, so a refused insert means that two strings start at
        // the same place.
        std::set<const char*> starts;
        for (const benchmarking::StringPair& pair : workload.pairs) {
            EXPECT_TRUE(starts.insert(pair.first).second) << workload.name;
            EXPECT_TRUE(starts.insert(pair.second).second) << workload.name;
        }
        EXPECT_EQ(starts.size(), 2 * workload.pairs.size());
    }
}

} // namespace
} // namespace benchmark_test
