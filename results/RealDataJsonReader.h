#pragma once

#include "report/RealDataRun.h"
#include "results/RealDataStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace results {

// A real-data run read back from the --json file --benchmark-data wrote.
struct RealDataImport {
    RealDataOrigin origin;
    report::RealDataRun run;
};

// The real-data run of a JSON document whose benchmark rows come from
// --benchmark-data (their "command" says "Benchmark Data"); none for any other
// document. The machine tag is the context's, else machineTag. Each routine
// and workload gives one figure, from its median row. Throws ImportError for
// such a document that is malformed or names no tag.
std::optional<RealDataImport> ReadRealDataJson(std::string_view text, const std::string& sourceFile,
                                               const std::string& machineTag);

} // namespace results
