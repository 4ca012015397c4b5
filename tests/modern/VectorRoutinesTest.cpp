// Each vector routine against a byte-at-a-time oracle: edge cases at every
// pair of alignments, every byte pair, a seeded random sweep, and strings
// that end right before a page that may not be read.

#include "modern/VectorRoutines.h"
#include "modern/VectorUsability.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace modern {
// Failure messages name the routine.
void PrintTo(const VectorRoutine& routine, std::ostream* out)
{
    *out << routine.name;
}
} // namespace modern

namespace modern_test {
namespace {

using modern::VectorRoutine;

int Oracle(const char* first, const char* second)
{
    for (std::size_t i = 0;; ++i) {
        auto fold = [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 'a' && byte <= 'z' ? byte - 32 : static_cast<int>(byte);
        };
        const int a = fold(first[i]);
        const int b = fold(second[i]);
        if (a != b || a == 0)
            return a - b;
    }
}

// Strings copied to chosen offsets from a 64-byte boundary, with bytes that
// are neither equal nor zero after them, so that a routine reading past a
// terminator sees something to trip over.
class Placed {
public:
    const char* At(std::size_t offset, const std::string& text)
    {
        buffer_.assign(kRoom + text.size() + kRoom, '\x7f');
        auto base = reinterpret_cast<std::uintptr_t>(buffer_.data());
        char* place = buffer_.data() + ((64 - base % 64) % 64) + offset;
        std::memcpy(place, text.c_str(), text.size() + 1);
        return place;
    }

private:
    static constexpr std::size_t kRoom = 192;
    std::vector<char> buffer_;
};

class VectorRoutineTest : public ::testing::TestWithParam<VectorRoutine> {
protected:
    void SetUp() override
    {
        if (!modern::FeatureUsable(GetParam().feature, sysinfo::SystemCpuIdSource()))
            GTEST_SKIP() << GetParam().name << " is " << modern::kNotUsableText;
    }

    // The routine's result for both orders, against the oracle's.
    void ExpectOracle(const char* first, const char* second, const std::string& where)
    {
        const CandidateFunction routine = GetParam().function;
        ASSERT_EQ(routine(first, second), Oracle(first, second)) << where;
        ASSERT_EQ(routine(second, first), Oracle(second, first)) << where;
    }
};

std::string Repeated(std::string_view pattern, std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += pattern[text.size() % pattern.size()];
    return text;
}

TEST_P(VectorRoutineTest, EdgeCasesAtEveryAlignmentPair)
{
    const std::string longLower = Repeated("abcdefghijklmnopqrstuvwxyz", 150);
    const std::string longUpper = Repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 150);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"a", ""}, {"", "A"}, {"abc", "ABC"}, {"abc", "ABD"}, {"abc", "ab"},
        // Around the folded range: '@' '[' '`' '{' and bytes above 127.
        {"@", "a"}, {"[", "a"}, {"`", "A"}, {"{", "Z"}, {"\x80", "a"}, {"\xff", "\x7f"}, {"\xe1", "\xc1"},
        {longLower, longUpper}, {longLower, longUpper.substr(0, 149)}};
    // A difference at each side of every load width.
    for (const std::size_t at : {15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129}) {
        std::string changed = longUpper;
        changed[at] = '[';
        cases.emplace_back(longLower, changed);
        cases.emplace_back(longLower.substr(0, at), longUpper);
    }
    Placed first;
    Placed second;
    for (const auto& [text1, text2] : cases)
        for (std::size_t offset1 = 0; offset1 < 64; ++offset1) {
            const char* string1 = first.At(offset1, text1);
            for (std::size_t offset2 = 0; offset2 < 64; ++offset2)
                ExpectOracle(string1, second.At(offset2, text2),
                             "'" + text1 + "' at " + std::to_string(offset1) + ", '" + text2 + "' at " +
                                 std::to_string(offset2));
        }
}

TEST_P(VectorRoutineTest, EveryBytePairInEveryLanePosition)
{
    const std::string prefix = Repeated("aBcD", 100);
    Placed first;
    Placed second;
    for (const std::size_t position : {0, 7, 40, 70}) {
        for (int byte1 = 0; byte1 < 256; ++byte1)
            for (int byte2 = 0; byte2 < 256; ++byte2) {
                std::string text1 = prefix.substr(0, position) + static_cast<char>(byte1) + "tail";
                std::string text2 = prefix.substr(0, position) + static_cast<char>(byte2) + "TAIL";
                ExpectOracle(first.At(position % 5, text1), second.At(position % 3, text2),
                             std::to_string(byte1) + " against " + std::to_string(byte2) + " at " +
                                 std::to_string(position));
            }
    }
}

TEST_P(VectorRoutineTest, SeededRandomSweep)
{
    std::mt19937 random(30);
    // Bytes that fold, bytes just outside the range, bytes above 127: case
    // variants of one string give long equal runs.
    const std::string alphabet = "aAzZ@[`{\x80\xff q";
    Placed first;
    Placed second;
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = random() % 300;
        std::string text1;
        for (std::size_t i = 0; i < length; ++i)
            text1 += alphabet[random() % alphabet.size()];
        std::string text2 = text1;
        for (char& c : text2)
            if (c >= 'a' && c <= 'z' && random() % 2 == 0)
                c = static_cast<char>(c - 32);
        if (length != 0 && random() % 4 != 0)
            text2[random() % length] = alphabet[random() % alphabet.size()];
        if (random() % 8 == 0)
            text2.resize(random() % (length + 1));
        ExpectOracle(first.At(random() % 64, text1), second.At(random() % 64, text2),
                     "round " + std::to_string(round));
    }
}

// Both strings end right before a page that may not be read, at every
// pair of lengths up to twice the widest load, each against itself, and,
// at every length, with a difference at every position: a decisive byte at
// each place of each load the routine makes on the way to a page end.
TEST_P(VectorRoutineTest, NoReadIntoAPageHoldingNeitherString)
{
    constexpr std::size_t kLongest = 2 * modern::kWidestLoad;
    const std::string lower = Repeated("abcdefghijklmnopqrstuvwxyz", kLongest);
    const std::string upper = Repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kLongest);
    platform::GuardedPage firstPage;
    platform::GuardedPage secondPage;
    const CandidateFunction routine = GetParam().function;
    std::size_t length1 = 0;
    std::size_t length2 = 0;
    int wrong = 0;
    try {
        platform::RunUnderFaultGuard([&] {
            for (length1 = 0; length1 <= kLongest; ++length1)
                for (length2 = 0; length2 <= kLongest; ++length2) {
                    const char* first = firstPage.PlaceAtEnd(std::string_view(lower).substr(0, length1));
                    const char* second = secondPage.PlaceAtEnd(std::string_view(upper).substr(0, length2));
                    wrong += routine(first, second) != Oracle(first, second);
                    wrong += routine(second, first) != Oracle(second, first);
                    wrong += routine(first, first) != 0;
                }
            for (length1 = 0; length1 <= kLongest; ++length1)
                for (length2 = 0; length2 < length1; ++length2) {
                    std::string changed = upper.substr(0, length1);
                    changed[length2] = '[';
                    const char* first = firstPage.PlaceAtEnd(std::string_view(lower).substr(0, length1));
                    const char* second = secondPage.PlaceAtEnd(changed);
                    wrong += routine(first, second) != Oracle(first, second);
                    wrong += routine(second, first) != Oracle(second, first);
                }
        });
    } catch (const platform::HardwareFault& fault) {
        FAIL() << GetParam().name << " read into the guard page at lengths " << length1 << " and " << length2 << ": "
               << fault.what();
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Family, VectorRoutineTest, ::testing::ValuesIn(modern::VectorRoutines().begin(),
                                                                         modern::VectorRoutines().end()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace modern_test
