#pragma once

#include "report/ReportEntry.h"
#include "report/RunHeader.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace results {

// Stores a run just added to a result file, as importing that file would
// store it (so importing the file later finds it stored): what its header
// states, the report's records, the tag from the file's name. The database is
// created when missing. True when stored, false when it was there already;
// raises DatabaseError, or std::runtime_error for a file name without a tag.
bool StoreWrittenRun(const std::filesystem::path& database, const report::RunHeaderTexts& header,
                     std::span<const report::ReportEntry> entries, const std::filesystem::path& resultFile,
                     std::int64_t headerLine);

} // namespace results
