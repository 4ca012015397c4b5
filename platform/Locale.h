#pragma once

#include <ctime>
#include <string>

namespace platform {

// The user's date, time and number conventions. Tests substitute fixed ones.
class Locale {
public:
    virtual ~Locale() = default;
    virtual char DecimalSeparator() const = 0;
    // The short date form of the user's locale.
    virtual std::string ShortDate(const std::tm& when) const = 0;
    // Hours, minutes and seconds, with the day-half marker where the locale uses one.
    virtual std::string LongTime(const std::tm& when) const = 0;
};

// The C library locale taken from the environment (LC_ALL, LC_TIME, LC_NUMERIC, LANG).
class EnvironmentLocale final : public Locale {
public:
    char DecimalSeparator() const override;
    std::string ShortDate(const std::tm& when) const override;
    std::string LongTime(const std::tm& when) const override;
};

// Adopts the environment's locale for the process; called once at start.
void AdoptEnvironmentLocale();

Locale& SystemLocale();

// value in fixed notation with one decimal and the given separator, no
// thousands separator ("%.1f").
std::string FormatOneDecimal(double value, char decimalSeparator);

} // namespace platform
