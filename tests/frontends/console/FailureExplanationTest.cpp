/*
 * Checks the wording a console user reads about a failed entry. Two builders make outcomes by
 * hand, so no validation runs, and tables of cases pass them to FailureExplanation, which returns
 * one line without a line end, and to PrintValidationFailure, which writes to a stream. Texts are
 * compared whole, so a change of wording must be made here too.
 */
#include "frontends/console/FailureExplanation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace console_test {
namespace {

using validation::EntryOutcome;
using validation::SuiteMismatch;

// Fields not given keep their defaults, so a row states just what its text depends on; an empty
// fault stands for a run that ended without one.
EntryOutcome Failed(std::optional<SuiteMismatch> mismatch, std::string fault = {})
{
    EntryOutcome outcome;
    outcome.firstMismatch = std::move(mismatch);
    outcome.fault = std::move(fault);
    return outcome;
}

// The two empty braces leave the breach and the changed byte at their defaults, so the explanation
// goes by the returned and reference values.
SuiteMismatch Compared(int testNumber, std::string string1, std::string string2, std::optional<std::int32_t> returned,
                       std::optional<std::int32_t> reference)
{
    return {testNumber, std::move(string1), std::move(string2), returned, reference, {}, {}};
}

TEST(FailureExplanationTest, SaysWhatWasExpectedWhatCameBackAndWhere)
{
    // The changed byte is in string 2 at offset -1, just before its first character, so the offset
    // has to stay signed in the text.
    SuiteMismatch changed{0, "a", "", std::nullopt, std::nullopt, validation::ContractBreach::ChangesArguments,
                          validation::ChangedByte{2, -1, 0x00, 0x41}};
    struct Case {
        const char* what;
        EntryOutcome outcome;
        const char* line;
    };
    // Only the sign of the reference shows: 1 reads "a positive result". A string's end counts as
    // byte 0x00, so "AB" and "A" differ at offset 1. A fault takes precedence over a mismatch. The
    // literal "A\x44" "B" is split because a hex escape would take the B as another digit.
    const Case cases[] = {
        {"a sign", Failed(Compared(3, "A\\B", "A\x44" "B", -8, 1)),
         "X: expected a positive result, got -8; the strings first differ at offset 1: \\x5C against \\x44"},
        {"zero due", Failed(Compared(2, "a", "A", 3, 0)),
         "X: expected 0, got 3; the strings first differ at offset 0: \\x61 against \\x41"},
        {"a string that ends first", Failed(Compared(2, "AB", "A", 0, 1)),
         "X: expected a positive result, got 0; the strings first differ at offset 1: \\x42 against \\x00"},
        {"bytes alike", Failed(Compared(15, "ab", "ab", -1, 0)),
         "X: expected 0, got -1; the strings hold the same bytes"},
        {"the same pointer twice", Failed(Compared(13, "\x01", "\x01", 1, std::nullopt)),
         "X: both arguments were the same pointer: expected 0, got 1"},
        {"a fault in a test", Failed(std::nullopt, "Access violation reading 0x10 in test 3"),
         "X: Access violation reading 0x10 in test 3"},
        {"a fault where test 1 reports its pair", Failed(Compared(1, "", "R", std::nullopt, std::nullopt),
                                                         "Illegal instruction at address 0x401000 in test 1"),
         "X: Illegal instruction at address 0x401000 in test 1"},
        {"a changed argument", Failed(changed), "X: String2 changed at offset -1: \\x00 became \\x41"},
        {"nothing known", Failed(std::nullopt), "X: failed"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(console::FailureExplanation("X", row.outcome), row.line);
    }
}

TEST(FailureExplanationTest, TheBoxTextComesOnceAndANoteForAFailureBesideOthers)
{
    EntryOutcome failed = Failed(Compared(2, "a", "A", 3, 0));
    failed.failureMessages = {"Function failed in Validate2 String1: a String2: A"};
    // The name's control byte 0x01 must come out as the four characters \x01, and here, unlike
    // above, the line end is part of the text.
    const std::string explanation = "X\\x01: expected 0, got 3; the strings first differ at offset 0: \\x61 against \\x41\n";
    EntryOutcome besideOthers;
    // Passed and failed beside others are both set: the note is printed although the entry counts
    // as passed.
    besideOthers.passed = true;
    besideOthers.failedOnlyBesideOthers = true;
    struct Case {
        const char* what;
        const EntryOutcome& outcome;
        bool boxesShown;
        std::string err;
    };
    const Case cases[] = {
        {"box not shown", failed, false, "Error: Function failed in Validate2 String1: a String2: A\n" + explanation},
        {"box shown already", failed, true, explanation},
        {"passed alone", besideOthers, false,
         "X\\x01 failed only when run beside other entries: it may not be safe for threads\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        std::ostringstream err;
        console::PrintValidationFailure("X\x01", row.outcome, row.boxesShown, err);
        EXPECT_EQ(err.str(), row.err);
    }
}

} // namespace
} // namespace console_test
