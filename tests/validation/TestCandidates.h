#pragma once

#include "candidates/Candidate.h"

#include <cstdint>
#include <string>

// Candidates with known behaviour for driving the validation suite.
namespace validation_test {

// What a counting function saw: how often it was called, how often with the
// same pointer twice, and the first eight bytes (up to the terminator) of the
// arguments of its first and its last call.
struct CallLog {
    std::int64_t calls = 0;
    std::int64_t samePointerCalls = 0;
    // Position of the first call among the calls of both logs.
    std::int64_t firstCallOrder = -1;
    char first1[9] = {};
    char first2[9] = {};
    char last1[9] = {};
    char last2[9] = {};

    void Record(const char* string1, const char* string2);
};

extern CallLog candidateLog;
extern CallLog referenceLog;

// StrIComp, logged in referenceLog.
std::int32_t CountingReference(const char* string1, const char* string2);
// A correct candidate, logged in candidateLog: 0 for the same pointer twice
// (which keeps the self-comparison grid quick), StrIComp otherwise.
std::int32_t CountingCandidate(const char* string1, const char* string2);

// Right in sign, not in size.
std::int32_t ScaledResult(const char* string1, const char* string2);

// Faulty candidates.
std::int32_t ReversedSign(const char* string1, const char* string2);
std::int32_t FoldsToLowerCase(const char* string1, const char* string2);
std::int32_t ComparesSignedBytes(const char* string1, const char* string2);
std::int32_t NonZeroForSamePointer(const char* string1, const char* string2);
// Looks past a terminator both strings share at their first byte.
std::int32_t IgnoresLeadingTerminator(const char* string1, const char* string2);
// Calls two different strings equal when the first is longer than 8
// characters and its byte 8 is not 8. Of all the tests only the growing pair
// of test 15, made of drawn values, is like that: where it fails, and with
// which strings, depends on the generator's state.
std::int32_t MisjudgesDrawnStrings(const char* string1, const char* string2);
// Give 1 for the same pointer twice at one call of the self-comparison grid
// of test 13 only: its very first, with the empty string (which every slice
// of the grid begins with), or its very last.
std::int32_t FailsAtTheFirstSelfComparison(const char* string1, const char* string2);
std::int32_t FailsAtTheLastSelfComparison(const char* string1, const char* string2);
// Throws std::runtime_error("R") when the first string begins with "R".
std::int32_t ThrowsOnLetterR(const char* string1, const char* string2);

// Right in sign, but they break what the 15 tests do not see: looks at the
// byte after the first string's terminator; folds both strings to upper
// case in place as it compares.
std::int32_t ReadsPastFirstTerminator(const char* string1, const char* string2);
std::int32_t FoldsArgumentsInPlace(const char* string1, const char* string2);
// Reads the byte after the byte after first's terminator, but only for strings of 64 bytes or more.
std::int32_t ReadsPastLongTerminators(const char* string1, const char* string2);
// Right on the thread that started the program, reversed in sign on any
// other: an entry that fails only beside other entries.
std::int32_t ReversedOffTheMainThread(const char* string1, const char* string2);

} // namespace validation_test

// Hand-written faults: a read of address 16, and an illegal instruction.
extern "C" std::int32_t ValidationTestReadsAddress16(const char* string1, const char* string2);
extern "C" std::int32_t ValidationTestExecutesUd2(const char* string1, const char* string2);
