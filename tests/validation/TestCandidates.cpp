/*
 * Implements comparison functions that drive the validation suite: a logged reference, a logged
 * correct candidate, and others that each depart from StrIComp in one chosen way. Many delegate to
 * StrIComp and alter the result or add a side effect; two run their own loop to get a wrong byte
 * order. The counting functions write to two global logs and a shared call counter without
 * locking, so calls to them must not overlap between threads.
 */
#include "tests/validation/TestCandidates.h"

#include "candidates/CaseFolding.h"
#include "candidates/StrIComp.h"

#include <cstring>
#include <stdexcept>
#include <thread>

namespace validation_test {
namespace {

// Copies at most eight bytes and always terminates, which is why the array holds nine. Bytes
// behind the new terminator may remain from an earlier call, so read the result as a C string.
void CopyPrefix(char (&prefix)[9], const char* text)
{
    std::size_t i = 0;
    for (; i < 8 && text[i] != '\0'; ++i)
        prefix[i] = text[i];
    prefix[i] = '\0';
}

std::uint8_t ToLower(std::uint8_t byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<std::uint8_t>(byte + 0x20) : byte;
}

// Not cleared when a log is reset, so only the difference between two firstCallOrder values means
// anything.
std::int64_t callsOfBothLogs = 0;

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThread = std::this_thread::get_id();

} // namespace

CallLog candidateLog;
CallLog referenceLog;

void CallLog::Record(const char* string1, const char* string2)
{
    if (calls == 0) {
        // Taken before the counter rises: if the reference is called first at 10, the candidate
        // called next gets 11.
        firstCallOrder = callsOfBothLogs;
        CopyPrefix(first1, string1);
        CopyPrefix(first2, string2);
    }
    CopyPrefix(last1, string1);
    CopyPrefix(last2, string2);
    ++calls;
    ++callsOfBothLogs;
    // Compares addresses, not contents; equal strings in two buffers add 0.
    samePointerCalls += string1 == string2;
}

std::int32_t CountingReference(const char* string1, const char* string2)
{
    referenceLog.Record(string1, string2);
    return StrIComp(string1, string2);
}

std::int32_t CountingCandidate(const char* string1, const char* string2)
{
    candidateLog.Record(string1, string2);
    return string1 == string2 ? 0 : StrIComp(string1, string2);
}

std::int32_t ScaledResult(const char* string1, const char* string2)
{
    return string1 == string2 ? 0 : 37 * StrIComp(string1, string2);
}

std::int32_t ReversedSign(const char* string1, const char* string2)
{
    return -StrIComp(string1, string2);
}

std::int32_t FoldsToLowerCase(const char* string1, const char* string2)
{
    const auto* a = reinterpret_cast<const std::uint8_t*>(string1);
    const auto* b = reinterpret_cast<const std::uint8_t*>(string2);
    for (;; ++a, ++b) {
        // Folding down changes the order of bytes between 'Z' and 'a': '_' against 'A' gives 95 -
        // 97 = -2, where folding up gives 95 - 65 = 30.
        const int difference = ToLower(*a) - ToLower(*b);
        if (difference != 0 || *a == 0)
            return difference;
    }
}

std::int32_t ComparesSignedBytes(const char* string1, const char* string2)
{
    for (;; ++string1, ++string2) {
        // Bytes from 128 up turn negative: 0x80 becomes -128 and sorts below 'A', although it is
        // larger as an unsigned byte.
        const auto a = static_cast<signed char>(candidates::FoldToUpper(static_cast<std::uint8_t>(*string1)));
        const auto b = static_cast<signed char>(candidates::FoldToUpper(static_cast<std::uint8_t>(*string2)));
        if (a != b || a == 0)
            return a - b;
    }
}

std::int32_t NonZeroForSamePointer(const char* string1, const char* string2)
{
    return string1 == string2 ? 1 : StrIComp(string1, string2);
}

std::int32_t IgnoresLeadingTerminator(const char* string1, const char* string2)
{
    if (string1 == string2)
        return 0;
    // Both strings are empty, yet it compares what follows their terminators.
    const int skip = (string1[0] == '\0' && string2[0] == '\0') ? 1 : 0;
    return StrIComp(string1 + skip, string2 + skip);
}

std::int32_t MisjudgesDrawnStrings(const char* string1, const char* string2)
{
    // The length test comes first, so byte 8 is read only when it belongs to the string.
    if (string1 != string2 && std::strlen(string1) > 8 && string1[8] != 8)
        return 0;
    return string1 == string2 ? 0 : StrIComp(string1, string2);
}

std::int32_t FailsAtTheFirstSelfComparison(const char* string1, const char* string2)
{
    if (string1 == string2)
        return string1[0] == '\0' ? 1 : 0;
    return StrIComp(string1, string2);
}

// Matches on the first eight bytes only, so a longer string with that beginning also gives 1.
// strncmp stops at a terminator, so shorter strings are not read past their end.
std::int32_t FailsAtTheLastSelfComparison(const char* string1, const char* string2)
{
    // S[0] to S[6] at the grid's last values, S[7] as the standard string has it.
    static constexpr char kLast[] = "\xFF\x11\x0D\x0B\x07\x05\x02\x07";
    // The first byte alone rules out almost every call, and cheaply.
    if (string1 == string2)
        return string1[0] == kLast[0] && std::strncmp(string1, kLast, sizeof kLast - 1) == 0 ? 1 : 0;
    return StrIComp(string1, string2);
}

std::int32_t ThrowsOnLetterR(const char* string1, const char* string2)
{
    if (string1[0] == 'R')
        throw std::runtime_error("R");
    return StrIComp(string1, string2);
}

// Not instrumented: the byte it reads lies past the string on purpose.
[[gnu::no_sanitize_address]] std::int32_t ReadsPastFirstTerminator(const char* string1, const char* string2)
{
    (void)static_cast<const volatile char*>(string1)[std::strlen(string1) + 1];
    return StrIComp(string1, string2);
}

[[gnu::no_sanitize_address]] std::int32_t ReadsPastLongTerminators(const char* string1, const char* string2)
{
    const std::size_t length = std::strlen(string1);
    // At length 64 the terminator is at index 64 and the byte read is at 65; at 63 nothing extra
    // is read.
    if (length >= 64)
        (void)static_cast<const volatile char*>(string1)[length + 1];
    return StrIComp(string1, string2);
}

// Casts const away and writes, so both strings must lie in writable memory; a string literal will
// not do.
std::int32_t FoldsArgumentsInPlace(const char* string1, const char* string2)
{
    // Keeps the self-comparison grid quick.
    if (string1 == string2)
        return 0;
    auto* left = reinterpret_cast<std::uint8_t*>(const_cast<char*>(string1));
    auto* right = reinterpret_cast<std::uint8_t*>(const_cast<char*>(string2));
    for (;; ++left, ++right) {
        *left = candidates::FoldToUpper(*left);
        *right = candidates::FoldToUpper(*right);
        // Both bytes are folded before this test, so the differing pair is already changed while
        // later bytes are untouched. "a" against "" leaves "A" and returns 65.
        if (*left != *right || *left == 0)
            return *left - *right;
    }
}

std::int32_t ReversedOffTheMainThread(const char* string1, const char* string2)
{
    // ScaledResult gives 0 for the same pointer, and negating 0 changes nothing, so
    // self-comparisons pass on every thread.
    const std::int32_t result = ScaledResult(string1, string2);
    return std::this_thread::get_id() == mainThread ? result : -result;
}

} // namespace validation_test
