/*
 * Explains on the error stream why an entry failed validation. PrintValidationFailure deals with
 * passed entries first, then prints the failure messages if no boxes carry them, and ends with one
 * line from FailureExplanation. That line joins the facts drawn from the first mismatch with the
 * fault text, if there is one.
 */
#include "frontends/console/FailureExplanation.h"

#include "frontends/console/ConsoleServices.h"
#include "frontends/console/TerminalText.h"
#include "commands/FailureReporter.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace console {
namespace {

std::string SignText(std::int32_t result)
{
    // The size of the expected result is dropped: -1 and -7 both read "a negative result".
    return result > 0 ? "a positive result" : result < 0 ? "a negative result" : "0";
}

// Where the two strings, terminators included, first hold different bytes.
std::string FirstDifference(const std::string& string1, const std::string& string2)
{
    const std::size_t length = std::max(string1.size(), string2.size());
    // Runs up to and including length, so the terminators take part. For "ab" against "abc" the
    // length is 3, and offset 2 differs: the terminator of the first against the "c" of the
    // second.
    for (std::size_t offset = 0; offset <= length; ++offset) {
        // Past its end a string reads as zero, which keeps the index in range. The cast keeps
        // bytes above 127 from turning negative where char is signed.
        const auto byte1 = static_cast<unsigned char>(offset < string1.size() ? string1[offset] : '\0');
        const auto byte2 = static_cast<unsigned char>(offset < string2.size() ? string2[offset] : '\0');
        if (byte1 != byte2)
            return "the strings first differ at offset " + std::to_string(offset) + ": " + HexByte(byte1) +
                   " against " + HexByte(byte2);
    }
    return "the strings hold the same bytes";
}

std::vector<std::string> MismatchFacts(const validation::SuiteMismatch& mismatch)
{
    // A changed string is reported ahead of the return value, and alone, even when both are
    // present.
    if (mismatch.changed) {
        const validation::ChangedByte& changed = *mismatch.changed;
        return {"String" + std::to_string(changed.string) + " changed at offset " + std::to_string(changed.offset) +
                ": " + HexByte(changed.before) + " became " + HexByte(changed.after)};
    }
    // Without a returned value there is nothing to compare; the caller then falls back on the
    // fault text.
    if (!mismatch.returned)
        return {};
    const std::string got = ", got " + std::to_string(*mismatch.returned);
    // No reference result stands for the case where both arguments were one pointer, so the
    // expected value is 0 and there is no difference to look for.
    if (!mismatch.reference)
        return {"both arguments were the same pointer: expected 0" + got};
    return {"expected " + SignText(*mismatch.reference) + got, FirstDifference(mismatch.string1, mismatch.string2)};
}

} // namespace

std::string FailureExplanation(const std::string& displayName, const validation::EntryOutcome& outcome)
{
    std::vector<std::string> facts;
    if (outcome.firstMismatch)
        facts = MismatchFacts(*outcome.firstMismatch);
    if (!outcome.fault.empty())
        facts.push_back(outcome.fault);
    // Keeps the line from ending at the colon when neither a mismatch nor a fault was recorded.
    if (facts.empty())
        facts.push_back("failed");
    std::string line = TerminalText(displayName) + ": ";
    for (std::size_t i = 0; i < facts.size(); ++i)
        line += (i == 0 ? "" : "; ") + facts[i];
    return line;
}

void PrintValidationFailure(const std::string& displayName, const validation::EntryOutcome& outcome,
                            bool boxesShown, std::ostream& err)
{
    if (outcome.passed) {
        // An entry can pass and still earn this warning; otherwise a passed entry prints nothing.
        if (outcome.failedOnlyBesideOthers)
            err << TerminalText(displayName)
                << " failed only when run beside other entries: it may not be safe for threads\n";
        return;
    }
    if (!boxesShown) {
        for (const std::string& message : outcome.failureMessages)
            err << MessageLine(commands::kFailureDialogTitle, message) << '\n';
    }
    err << FailureExplanation(displayName, outcome) << '\n' << std::flush;
}

} // namespace console
