#pragma once

#include "platform/FileCalls.h"
#include "results/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace results {

// A JSON file beyond this size is refused rather than read whole.
inline constexpr std::uintmax_t kMaxJsonFileSize = 64u << 20;

struct ImportCounts {
    std::size_t stored = 0;
    std::size_t alreadyStored = 0;
};

// Reads the runs of one file into the database in one transaction: a result
// file (its tag from its name, else machineTag) or, by its .json ending, a
// JSON file. Raises ImportError, and stores nothing of the file, when any
// part of it cannot be read.
ImportCounts ImportFile(Database& database, const std::filesystem::path& file, const std::string& machineTag,
                        platform::FileCalls& calls = platform::SystemFileCalls());

// Imports each path, a file or a folder whose result and JSON files are all
// read in name order. Says "Imported N runs from F (M already stored)" per
// file on err, and why a file was refused; a refused file does not stop the
// others. True when no file was refused.
bool ImportPaths(Database& database, const std::vector<std::string>& paths, const std::string& machineTag,
                 std::ostream& err);

} // namespace results
