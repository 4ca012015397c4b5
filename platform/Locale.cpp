/*
 * Formats dates, times and numbers for the user. EnvironmentLocale reads the C library's current
 * locale, which is "C" until AdoptEnvironmentLocale has run, so that call has to come first.
 * FormatOneDecimal takes its separator from the caller instead.
 */
#include "platform/Locale.h"

#include <clocale>
#include <cstdio>

namespace platform {
namespace {

std::string FormatTime(const char* pattern, const std::tm& when)
{
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, pattern, &when);
    // strftime returns 0 when the result does not fit and leaves the buffer unspecified; building
    // from the length then gives an empty string.
    return std::string(text, length);
}

} // namespace

char EnvironmentLocale::DecimalSeparator() const
{
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr || conventions->decimal_point[0] == '\0')
        return '.';
    return conventions->decimal_point[0];
}

std::string EnvironmentLocale::ShortDate(const std::tm& when) const
{
    return FormatTime("%x", when);
}

std::string EnvironmentLocale::LongTime(const std::tm& when) const
{
    return FormatTime("%X", when);
}

void AdoptEnvironmentLocale()
{
    std::setlocale(LC_ALL, "");
}

Locale& SystemLocale()
{
    static EnvironmentLocale locale;
    return locale;
}

std::string FormatOneDecimal(double value, char decimalSeparator)
{
    char text[64];
    // Formatted in the C locale so that only the separator comes from the user.
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result(text);
    // With ',' as separator, 2.5 becomes "2,5". An infinity or NaN has no separator and passes
    // through unchanged.
    const auto point = result.find_first_of(".,");
    if (point != std::string::npos)
        result[point] = decimalSeparator;
    return result;
}

} // namespace platform
