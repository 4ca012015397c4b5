#pragma once

#include <optional>
#include <string_view>

namespace benchmarking {

// Fields of a report line (display name, TAB, alignment digit, further
// fields). A line without a TAB has an empty display name and digit, and its
// last field is the whole line. The views point into the line.

// Everything before the first TAB.
std::string_view DisplayName(std::string_view line);
// The one character after the first TAB; empty when there is none.
std::string_view LineAlignmentDigit(std::string_view line);
// Everything after the last TAB: the sort value's text.
std::string_view LastField(std::string_view line);
// At most the first five characters of the last field: what the spread
// analyses read as a line's total.
std::string_view TotalText(std::string_view line);
// The display name without its last two characters (the copy suffix "_a").
std::string_view AlgorithmName(std::string_view displayName);
// True when the display name ends in one of the copy letters a, b, c, d
// and is no guest's: a guest is an algorithm of its own, with no copies.
bool IsAlignmentCopy(std::string_view displayName);

// text as a decimal number with the given separator: optional blanks around,
// optional sign, digits with an optional fraction, optional exponent.
// Nothing when it is not such a number.
std::optional<double> ReadDecimal(std::string_view text, char decimalSeparator);

// ReadDecimal, but a text that is not a number throws
// std::invalid_argument("'<text>' is not a valid floating point value").
double ConvertToFloat(std::string_view text, char decimalSeparator);

} // namespace benchmarking
