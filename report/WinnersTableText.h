#pragma once

#include "library/Winner.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace report {

// True when a row can carry the tag and the library's build reads it back
// as it is: printable ASCII but '"', '\\', '[', ']' and ';', not starting
// with '#' or a blank.
bool TableHoldsTag(std::string_view tag);

// The winners table as text, the form the library's build compiles in: a
// comment head, then one "tag TAB routine TAB clear|close" line per winner,
// sorted by tag. Throws std::invalid_argument for a tag given twice, a tag
// the table does not hold or a routine of anything but letters, digits and
// '_'.
std::string WinnersTableText(std::span<const library::Winner> winners);

// Writes the table to file as SaveFile does; throws platform::FileError.
void SaveWinnersTable(const std::filesystem::path& file, std::span<const library::Winner> winners);

} // namespace report
