#pragma once

#include "results/LineReader.h"
#include "results/RunRecord.h"

#include <functional>
#include <string>

namespace results {

// Reads the runs of a result file, one after another: each a run header's
// two lines, its report lines and an empty line. Lines outside a run that
// are no run header (kept by earlier versions) are passed over; Align
// Check's lines inside a run carry no result and are passed over too. Each
// whole run goes to take, tagged machineTag, as it is read. Raises
// ImportError naming the line for a header that cannot be read, a line of
// any other form, a run without its closing empty line and a file without
// any run.
void ReadResultFileRuns(LineReader& reader, const std::string& sourceFile, const std::string& machineTag,
                        const std::function<void(const RunRecord&)>& take);

} // namespace results
