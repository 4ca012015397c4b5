#pragma once

#include "platform/FileCalls.h"
#include "results/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace results {

// A JSON file beyond this size is refused rather than read.
inline constexpr std::uintmax_t kMaxJsonFileSize = 64u << 20;

struct ImportCounts {
    std::size_t stored = 0;
    std::size_t alreadyStored = 0;
};

// A result file up to this size is kept in memory from its first reading
// (some 20 MB of lines at most); a larger one is read a second time to be
// stored, line by line, so that memory stays bounded however long its runs.
inline constexpr std::uintmax_t kLargestFileKeptWhole = 8u << 20;

// Reads the runs of one file into the database in one transaction: a result
// file (its tag from its name, else machineTag) or, by its .json ending, a
// JSON file. The file is read whole, and every line checked, before the
// first run is stored. Raises ImportError, and stores nothing of the file,
// when any part of it cannot be read or it changed between two readings.
ImportCounts ImportFile(Database& database, const std::filesystem::path& file, const std::string& machineTag,
                        platform::FileCalls& calls = platform::SystemFileCalls(),
                        std::uintmax_t largestKeptWhole = kLargestFileKeptWhole);

// Imports each path, a file or a folder whose result and JSON files are all
// read in name order. Says "Imported N runs from F (M already stored)" per
// file through say, and why a file or path was refused; a refused one does
// not stop the others. The database is asked for when the first file has
// been read whole, so a failed import makes none. True when nothing was
// refused.
bool ImportPaths(const std::function<Database&()>& database, const std::vector<std::string>& paths,
                 const std::string& machineTag, const std::function<void(const std::string&)>& say);

} // namespace results
