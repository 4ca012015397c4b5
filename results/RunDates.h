#pragma once

#include <string_view>

namespace results {

// How far apart the two forms of one run may be dated: a result file is
// dated when its run is written, the JSON file when the command has ended,
// after the result file and the database took the run.
inline constexpr int kFormsApartSeconds = 120;

// True when one date and time is a JSON file's (ISO date, time with its UTC
// offset) and the other a result file's (the writer's locale's date and
// time, whose day, month and year order, two- or four-digit year and 12- or
// 24-hour clock the file does not state), and some reading of the result
// file's lies within kFormsApartSeconds of the JSON file's. Both of one form
// are never taken as one run here: their texts tell them apart exactly.
bool DatedAsOneRun(std::string_view dateA, std::string_view timeA, std::string_view dateB, std::string_view timeB);

} // namespace results
