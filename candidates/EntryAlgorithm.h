#pragma once

#include <string_view>

namespace candidates {

// Which algorithm an entry's figures count for. A guest is an algorithm of
// its own under its whole name; any other entry counts for its name less a
// copy suffix "_a" to "_d", the way the field names an algorithm's copies
// (the reference, without one, is an algorithm of its own too).
std::string_view AlgorithmOf(std::string_view displayName, bool guest);

// The same where only the name is known, as in the report's lines: guests
// are never named like the field (see IsFieldName), so a name that is none
// of the field's entries is a guest's.
std::string_view AlgorithmOf(std::string_view displayName);

// True for the display name of one of the field's entries.
bool IsFieldEntryName(std::string_view name);

// True for a name the field holds or would hold: an entry's display name,
// an algorithm's name, or an algorithm's name with a copy suffix. No guest
// may take one.
bool IsFieldName(std::string_view name);

} // namespace candidates
