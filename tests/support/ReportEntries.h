#pragma once

#include "report/ReportEntry.h"

#include <string>
#include <vector>

namespace support_test {

// The records a report pane holds once these lines are put into it.
inline report::ReportEntries EntriesOf(const std::vector<std::string>& lines)
{
    report::ReportEntries entries;
    for (const std::string& line : lines)
        entries.push_back(report::ReportEntryOf(line));
    return entries;
}

} // namespace support_test
