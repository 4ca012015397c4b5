#pragma once

#include "results/Sqlite.h"

#include <filesystem>
#include <memory>

namespace results {

// The schema version this program writes and reads.
inline constexpr int kSchemaVersion = 4;

// Opens the database for storing runs, creating the file or bringing an older
// schema up to date. A database of a newer schema is refused
// (DatabaseError) and left as it is.
std::unique_ptr<Database> OpenForWriting(const std::filesystem::path& file);

// Refuses at once (DatabaseError) a database no command could use, as
// opening it later would: a name of anything but a file, a file that is no
// database, another program's or a newer schema's; for a missing file, a
// folder that is missing or cannot be written. Creates nothing.
void CheckDatabaseFile(const std::filesystem::path& file);

// Opens an existing database for reading; a missing file, a file of no or a
// newer schema is refused (DatabaseError).
std::unique_ptr<Database> OpenForReading(const std::filesystem::path& file);

} // namespace results
