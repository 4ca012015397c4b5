#pragma once

#include "results/Sqlite.h"

#include <filesystem>
#include <memory>

namespace results {

// The schema version this program writes and reads.
inline constexpr int kSchemaVersion = 2;

// Opens the database for storing runs, creating the file or bringing an older
// schema up to date. A database of a newer schema is refused
// (DatabaseError) and left as it is.
std::unique_ptr<Database> OpenForWriting(const std::filesystem::path& file);

// Opens an existing database for reading; a missing file, a file of no or a
// newer schema is refused (DatabaseError).
std::unique_ptr<Database> OpenForReading(const std::filesystem::path& file);

} // namespace results
