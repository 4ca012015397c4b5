#pragma once

#include "results/RunRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace results {

// The runs of a file written by --json: its benchmark runs and failed runs
// as one benchmark run (position 1), its validations as one validation run
// (position 2), each tagged and described by the context block; machineTag
// stands in for a context without a tag. Raises ImportError for text that
// is no such JSON file.
std::vector<RunRecord> ReadJsonRuns(std::string_view text, const std::string& sourceFile,
                                    const std::string& machineTag);

} // namespace results
