#pragma once

#include "platform/FileCalls.h"
#include "results/StoredRun.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace results {

// The runs of a file written by --json: its benchmark runs and failed runs
// as one benchmark run (position 1), its validations as one validation run
// (position 2), each tagged and described by the context block; machineTag
// stands in for a context without a tag. The file is read as a stream, so
// memory holds the runs' lines but never the document. Nothing for a file
// whose benchmark rows come from --benchmark-data (ReadRealDataJson reads
// those). Raises ImportError for a file that is no such JSON file, and for
// a string holding U+0000.
std::optional<std::vector<StoredRun>> ReadJsonRuns(const std::filesystem::path& file, const std::string& machineTag,
                                    platform::FileCalls& calls = platform::SystemFileCalls());

} // namespace results
