#include "results/RunDates.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace results {
namespace {

using std::chrono::local_seconds;

struct Number {
    int value = 0;
    std::size_t digits = 0;
};

// The runs of ASCII digits in text, in order; nothing when one is too long to be a date's or a time's.
std::optional<std::vector<Number>> NumbersIn(std::string_view text)
{
    std::vector<Number> numbers;
    bool inNumber = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            inNumber = false;
            continue;
        }
        if (!inNumber)
            numbers.emplace_back();
        inNumber = true;
        Number& number = numbers.back();
        if (++number.digits > 4)
            return std::nullopt;
        number.value = number.value * 10 + (c - '0');
    }
    return numbers;
}

bool IsDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<local_seconds> Moment(int year, int month, int day, int hour, int minute, int second)
{
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (month < 1 || day < 1 || !date.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return local_seconds(std::chrono::local_days(date)) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// A JSON file's "2026-12-26" and "10:00:00+01:00" (or "...Z"), as local time.
std::optional<local_seconds> JsonMoment(std::string_view date, std::string_view time)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() < 9 || time[2] != ':' ||
        time[5] != ':')
        return std::nullopt;
    const std::string_view offset = time.substr(8);
    const bool offsetForm = offset == "Z" || (offset.size() == 6 && (offset[0] == '+' || offset[0] == '-') &&
                                              offset[3] == ':' && IsDigits(offset.substr(1, 2)) &&
                                              IsDigits(offset.substr(4, 2)));
    const std::string_view digits[] = {date.substr(0, 4), date.substr(5, 2), date.substr(8, 2),
                                       time.substr(0, 2), time.substr(3, 2), time.substr(6, 2)};
    if (!offsetForm || !std::all_of(std::begin(digits), std::end(digits), IsDigits))
        return std::nullopt;
    std::array<int, 6> value{};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = (*NumbersIn(digits[i]))[0].value;
    return Moment(value[0], value[1], value[2], value[3], value[4], value[5]);
}

// A result file's hour on the clock its time text shows: 24 hours without a
// day-half marker, AM or PM where it says so, either for a marker of
// another language.
std::vector<int> HourReadings(int hour, std::string_view time)
{
    std::string letters;
    for (const char c : time)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letters += static_cast<char>(c & ~0x20);
        else if (static_cast<unsigned char>(c) >= 0x80)
            letters += '?';
    if (letters.empty())
        return {hour};
    const int morning = hour % 12;
    if (letters == "AM")
        return {morning};
    if (letters == "PM")
        return {morning + 12};
    return {morning, morning + 12};
}

// Whether some reading of a result file's date and time lies near the moment:
// its three date numbers in any order (a two-digit year in the moment's
// century), its hour on a 24- or a 12-hour clock.
bool ReadsNear(std::string_view date, std::string_view time, local_seconds moment)
{
    const std::optional<std::vector<Number>> dateNumbers = NumbersIn(date);
    const std::optional<std::vector<Number>> timeNumbers = NumbersIn(time);
    if (!dateNumbers || !timeNumbers || dateNumbers->size() != 3 || timeNumbers->size() != 3)
        return false;
    const int century = static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(moment))
                                              .year()) /
                        100 * 100;
    const std::vector<int> hours = HourReadings((*timeNumbers)[0].value, time);
    std::array<int, 3> order = {0, 1, 2};
    do {
        const Number& day = (*dateNumbers)[order[0]];
        const Number& month = (*dateNumbers)[order[1]];
        const Number& year = (*dateNumbers)[order[2]];
        if (year.digits == 3 || day.digits > 2 || month.digits > 2)
            continue;
        const int fullYear = year.digits == 4 ? year.value : century + year.value;
        for (const int readHour : hours) {
            const std::optional<local_seconds> read =
                Moment(fullYear, month.value, day.value, readHour, (*timeNumbers)[1].value, (*timeNumbers)[2].value);
            if (read && std::chrono::abs(*read - moment) <= std::chrono::seconds(kFormsApartSeconds))
                return true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

} // namespace

bool DatedAsOneRun(std::string_view dateA, std::string_view timeA, std::string_view dateB, std::string_view timeB)
{
    const std::optional<local_seconds> jsonA = JsonMoment(dateA, timeA);
    const std::optional<local_seconds> jsonB = JsonMoment(dateB, timeB);
    if (jsonA.has_value() == jsonB.has_value())
        return false;
    return jsonA ? ReadsNear(dateB, timeB, *jsonA) : ReadsNear(dateA, timeA, *jsonB);
}

} // namespace results
