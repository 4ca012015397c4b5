/*
 * Describes the compiler and its switches as short texts. The preprocessor fixes every fact at
 * build time as a constant; the functions only put them into words.
 */
#include "sysinfo/CompilerTexts.h"

// Set by the build for switches the compiler announces no macro for.
#ifndef DOVI_OVERFLOW_CHECKS
#define DOVI_OVERFLOW_CHECKS 0
#endif
#ifndef DOVI_RANGE_CHECKS
#define DOVI_RANGE_CHECKS 0
#endif

namespace sysinfo {
namespace {

// Two levels are needed: the outer macro expands its argument before the inner one quotes it,
// giving "12" rather than "__GNUC__".
#define DOVI_STRINGIFY_VALUE(value) #value
#define DOVI_STRINGIFY(value) DOVI_STRINGIFY_VALUE(value)

// Clang defines __GNUC__ as well, so it must be tested first.
constexpr const char* kCompilerIdentifier =
#if defined(__clang__)
    "Clang" DOVI_STRINGIFY(__clang_major__) "." DOVI_STRINGIFY(__clang_minor__) "." DOVI_STRINGIFY(__clang_patchlevel__);
#elif defined(__GNUC__)
    "GCC" DOVI_STRINGIFY(__GNUC__) "." DOVI_STRINGIFY(__GNUC_MINOR__) "." DOVI_STRINGIFY(__GNUC_PATCHLEVEL__);
#else
    "UnknownCompiler";
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVI_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature.
#define DOVI_ADDRESS_SANITIZER 1
#endif

constexpr bool kRangeChecks =
#if defined(DOVI_ADDRESS_SANITIZER) || defined(_GLIBCXX_ASSERTIONS) || defined(_GLIBCXX_DEBUG)
    true;
#else
    DOVI_RANGE_CHECKS != 0;
#endif

constexpr bool kOverflowChecks = DOVI_OVERFLOW_CHECKS != 0;

// GCC and Clang define __OPTIMIZE__ from -O1 upwards, not at -O0.
constexpr bool kOptimised =
#if defined(__OPTIMIZE__)
    true;
#else
    false;
#endif

std::string SwitchState(char letter, bool on)
{
    return std::string(1, letter) + (on ? '+' : '-');
}

} // namespace

std::string CompilerIdentifier()
{
    return kCompilerIdentifier;
}

// For example, false, false, true gives "R- Q- O+".
std::string ComposeCompilerSettingsText(bool rangeChecks, bool overflowChecks, bool optimised)
{
    return SwitchState('R', rangeChecks) + " " + SwitchState('Q', overflowChecks) + " " + SwitchState('O', optimised);
}

std::string CompilerSettingsText()
{
    return ComposeCompilerSettingsText(kRangeChecks, kOverflowChecks, kOptimised);
}

} // namespace sysinfo
