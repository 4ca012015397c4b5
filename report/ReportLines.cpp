/*
 * Writes the report's TAB-separated lines and reads them back. The writers share LineStart for the
 * name and digit; the whole-line readers split with Fields or rebuild the expected line and
 * compare, and answer with nothing or false for a line of another form. The field readers return
 * views into the caller's text, which must outlive them. ReadDecimal stands apart and parses a
 * number with a chosen decimal separator.
 */
#include "report/ReportLines.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace report {
namespace {

constexpr char kTab = '\t';
constexpr std::size_t kTotalTextLength = 5;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Moves past a run of digits and says whether there was one.
bool SkipDigits(std::string_view text, std::size_t& position)
{
    const std::size_t start = position;
    while (position < text.size() && IsDigit(text[position]))
        ++position;
    return position > start;
}

// True when text is [sign] digits [separator digits] [exponent] with at
// least one digit in the mantissa.
bool IsDecimalNumber(std::string_view text, char decimalSeparator)
{
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    bool mantissa = SkipDigits(text, position);
    if (position < text.size() && text[position] == decimalSeparator) {
        ++position;
        // SkipDigits stands first so that it runs even when digits came before the separator; the
        // other way round, || would skip it and leave the fraction unread. "5." and ".5" pass, "."
        // alone does not.
        mantissa = SkipDigits(text, position) || mantissa;
    }
    if (!mantissa)
        return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            ++position;
        if (!SkipDigits(text, position))
            return false;
    }
    return position == text.size();
}

// The line's TAB-separated fields; a line without a TAB is one field.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    // Ends after the piece without a following TAB, so there is at least one field: "A\t" gives
    // "A" and an empty one, and an empty line gives one empty field.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find(kTab, start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// An unsigned decimal figure of digits only.
std::optional<std::int32_t> Figure(std::string_view field)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The empty test must precede front(). from_chars would take a minus sign, hence the digit
    // test, and would stop quietly at the x of "12x", hence the test of end. 2147483648 is refused
    // as out of range.
    if (field.empty() || !IsDigit(field.front()) || error != std::errc{} || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::string LineStart(std::string_view displayName, char alignmentDigit)
{
    std::string line(displayName);
    line += kTab;
    line += alignmentDigit;
    return line;
}

} // namespace

std::string ValidationLine(std::string_view displayName, char alignmentDigit, bool passed)
{
    return LineStart(displayName, alignmentDigit) + kTab + (passed ? "Passed" : "Failed");
}

std::string AlignmentLine(std::string_view displayName, char alignmentDigit)
{
    return LineStart(displayName, alignmentDigit);
}

std::string BenchmarkLine(const BenchmarkResult& result)
{
    // Checked first, because the workloads timed before the error keep values that would otherwise
    // be written as results.
    if (result.timingError)
        return BenchmarkFailureLine(result.displayName, result.alignmentDigit);
    std::string line = LineStart(result.displayName, result.alignmentDigit);
    for (const WorkloadTiming& workload : result.workloads)
        line += kTab + std::to_string(workload.weighted);
    return line + kTab + std::to_string(result.total);
}

std::string BenchmarkFailureLine(std::string_view displayName, char alignmentDigit)
{
    // This has six fields like a result line, but "Failed" stands where the first figure belongs,
    // so ReadResultLine refuses it.
    return LineStart(displayName, alignmentDigit) + "\tFailed\t9999\t9999\t9999";
}

std::optional<ResultFigures> ReadResultLine(std::string_view line)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != kResultLineFields)
        return std::nullopt;
    // The views refer to line, not to the local vector, so they survive the return.
    ResultFigures figures{fields[0], fields[1], {}, 0};
    for (std::size_t index = 0; index < kWorkloadCount; ++index) {
        const std::optional<std::int32_t> weighted = Figure(fields[2 + index]);
        if (!weighted)
            return std::nullopt;
        figures.weighted[index] = *weighted;
    }
    const std::optional<std::int32_t> total = Figure(fields.back());
    if (!total)
        return std::nullopt;
    figures.total = *total;
    return figures;
}

std::optional<bool> ReadValidationVerdict(std::string_view line)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != kValidationLineFields || (fields[2] != "Passed" && fields[2] != "Failed"))
        return std::nullopt;
    return fields[2] == "Passed";
}

bool IsBenchmarkFailureLine(std::string_view line)
{
    const std::string_view digit = LineAlignmentDigit(line);
    // Rebuilding the line and comparing it whole accepts no deviation, not even a second character
    // in the digit field. The empty test guards front().
    return !digit.empty() && line == BenchmarkFailureLine(DisplayName(line), digit.front());
}

bool IsAlignmentLine(std::string_view line)
{
    const std::size_t tab = line.find(kTab);
    // The size test comes first, so the character after the TAB exists when it is read: in "X\t3"
    // the TAB is at 1 and the size is 3.
    return tab != std::string_view::npos && line.size() == tab + 2 && line[tab + 1] != kTab;
}

std::size_t FieldCount(std::string_view line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), kTab)) + 1;
}

std::string_view DisplayName(std::string_view line)
{
    const std::size_t tab = line.find(kTab);
    return tab == std::string_view::npos ? std::string_view{} : line.substr(0, tab);
}

std::string_view LineAlignmentDigit(std::string_view line)
{
    const std::size_t tab = line.find(kTab);
    // With the TAB at the very end, tab + 1 equals the size, which substr allows and answers with
    // an empty view.
    return tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1, 1);
}

std::string_view LastField(std::string_view line)
{
    const std::size_t tab = line.rfind(kTab);
    return tab == std::string_view::npos ? line : line.substr(tab + 1);
}

std::string_view TotalText(std::string_view line)
{
    return LastField(line).substr(0, kTotalTextLength);
}

std::string_view AlignCheckAlgorithmName(std::string_view line)
{
    const std::string_view displayName = DisplayName(line);
    // The whole line is searched, not just the name.
    if (line.find('_') == std::string_view::npos)
        return displayName;
    // "Abc_4" becomes "Abc". A name shorter than two characters gives an empty view, as the
    // unsigned subtraction would wrap.
    return displayName.substr(0, displayName.size() < 2 ? 0 : displayName.size() - 2);
}

std::optional<double> ReadDecimal(std::string_view text, char decimalSeparator)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Checking the whole form first keeps out what from_chars would accept, such as "inf" or the
    // 12 of "12abc", so its end need not be looked at later.
    if (!IsDecimalNumber(text, decimalSeparator))
        return std::nullopt;
    // from_chars reads the C locale's form: a point and no plus sign.
    std::string plain(text.front() == '+' ? text.substr(1) : text);
    // With a comma as separator, "1,5" becomes "1.5"; a text already holding a point was refused
    // above.
    for (char& c : plain)
        if (c == decimalSeparator)
            c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A well-formed number can still exceed a double, such as 1e999.
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}

} // namespace report
